#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every picture, sound and music loop the game loads, in one table. tools/assetgen makes exactly
// these files into the asset folder and the asset tests check them, so a name used in code and
// missing here is caught at build time rather than as a silent sprite or clip at run time.
//
// Paths are resource paths as the game loads them ("Sprites/ExplosionSmall", "Sounds/PistolShot",
// "PlayerSprites/Hornet"); the file on disk is the path plus kSpriteExtension or kAudioExtension
// under Assets::root().
class AssetCatalog {
 public:
  // World units are 100 pixels: the camera shows 10.8 units on the 1080-pixel logical screen.
  static constexpr int kPixelsPerUnit = 100;
  static constexpr std::string_view kSpriteExtension = ".png";
  static constexpr std::string_view kAudioExtension = ".wav";

  // A PNG picture. Animated effects are horizontal strips of `frames` equal frames, each
  // `width` × `height`; the file is then `width * frames` pixels wide.
  struct Sprite {
    std::string path;
    int width = 0;
    int height = 0;
    int frames = 1;
    // Pixels of each edge that stay unscaled when a UI element is stretched (nine-slice); 0 when
    // the picture is drawn whole.
    int border = 0;
    // What the gallery groups it under: "Player", "Enemy", "Effect", "UI"...
    std::string group;

    int stripWidth() const { return width * frames; }
    float worldWidth() const { return static_cast<float>(width) / kPixelsPerUnit; }
    float worldHeight() const { return static_cast<float>(height) / kPixelsPerUnit; }
  };

  // A 16-bit PCM WAV clip. Its length lies within [minSeconds, maxSeconds]; code that times
  // itself by a clip (the game-over count-up, the radio) may rely on that range.
  struct Clip {
    std::string path;
    double minSeconds = 0;
    double maxSeconds = 0;
    // Clips that belong to one sound record share a group ("StreakElim", "RadioIdle"...); a
    // record's clips are the group's members in catalogue order.
    std::string group;
    // Voice lines carry the words spoken, so subtitles and the gallery can show them.
    std::string text;
  };

  static const std::vector<Sprite>& Sprites();
  static const std::vector<Clip>& Sounds();
  // Seamless loops under "Music/".
  static const std::vector<Clip>& Music();

  static const Sprite* FindSprite(std::string_view path);
  // Looks in the sounds and the music.
  static const Clip* FindClip(std::string_view path);
  // The paths of one group's clips, in catalogue order; empty for an unknown group.
  static std::vector<std::string> Group(std::string_view group);

  // The nine skin names, in hangar order; each has "PlayerSprites/<skin>" and
  // "PlayerSprites/<skin>Thumbnail".
  static const std::vector<std::string>& Skins();
  static constexpr std::string_view kThumbnailSuffix = "Thumbnail";
  // The four world identifiers, in unlocking order. Per-world sprites end with the identifier.
  static const std::vector<std::string>& Worlds();
};
