/*
 * Describes the pictures, sounds and music of the game by path, with a size or a range of lengths
 * and a group; no asset is opened here. The three tables are built on first use and then stay
 * unchanged, so the pointers from FindSprite and FindClip remain valid. Entries that belong to a
 * world are generated from Worlds::kAll and those of the airplanes from Skins, so extending either
 * list extends the catalogue.
 */
#include "content/kit/AssetCatalog.h"

#include <utility>

#include "shared/Worlds.h"

namespace {

using Sprite = AssetCatalog::Sprite;
using Clip = AssetCatalog::Clip;

// A still picture is stored with a frame count of 1. The border stays 0 unless given, as it is for
// panels, buttons and the slider's track and fill.
Sprite Picture(std::string path, int w, int h, std::string group, int border = 0) {
  return Sprite{std::move(path), w, h, 1, border, std::move(group)};
}

Sprite Strip(std::string path, int w, int h, int frames, std::string group) {
  return Sprite{std::move(path), w, h, frames, 0, std::move(group)};
}

std::vector<Sprite> BuildSprites() {
  // Both lists come from functions with their own static tables, which are filled by these calls
  // if nobody has asked for them yet.
  const std::vector<std::string>& kSkins = AssetCatalog::Skins();
  const std::vector<std::string>& kWorlds = AssetCatalog::Worlds();
  std::vector<Sprite> s;
  for (const std::string& skin : kSkins) {
    s.push_back(Picture("PlayerSprites/" + skin, 200, 100, "Player"));
  }
  for (const std::string& skin : kSkins) {
    // The suffix keeps this path apart from the full-size picture's, which FindSprite could not
    // otherwise tell from it.
    s.push_back(Picture("PlayerSprites/" + skin + std::string(AssetCatalog::kThumbnailSuffix), 128, 128,
                        "Thumbnail"));
  }

  // Enemies grow with their level; every world's set has the same three sizes so waves
  // behave alike across worlds.
  for (const std::string& world : kWorlds) {
    // WorldEnemies::Register builds the same path from the world's id and the level, so the names
    // and the numbers 1 to 3 must stay in step with it.
    s.push_back(Picture("Sprites/Enemy" + world + "1", 160, 90, "Enemy"));
    s.push_back(Picture("Sprites/Enemy" + world + "2", 180, 100, "Enemy"));
    s.push_back(Picture("Sprites/Enemy" + world + "3", 210, 120, "Enemy"));
    s.push_back(Picture("Sprites/Boss" + world, 480, 320, "Boss"));
    s.push_back(Strip("Sprites/Bird" + world, 96, 64, 4, "Enemy"));
  }

  s.push_back(Picture("Sprites/BulletPistol", 40, 16, "Bullet"));
  s.push_back(Picture("Sprites/BulletMinigun", 36, 12, "Bullet"));
  s.push_back(Picture("Sprites/BulletCannon", 56, 56, "Bullet"));
  s.push_back(Picture("Sprites/BulletEnemy", 32, 32, "Bullet"));
  s.push_back(Picture("Sprites/BulletBoss", 48, 48, "Bullet"));
  s.push_back(Picture("Sprites/BossLaser", 256, 64, "Bullet"));
  s.push_back(Picture("Sprites/BulletCasing", 16, 8, "Bullet"));
  s.push_back(Picture("Sprites/ShellCasing", 26, 12, "Bullet"));

  s.push_back(Strip("Sprites/MuzzleFlashPistol", 64, 48, 4, "Effect"));
  s.push_back(Strip("Sprites/MuzzleFlashMinigun", 64, 48, 4, "Effect"));
  s.push_back(Strip("Sprites/MuzzleFlashCannon", 112, 80, 4, "Effect"));
  s.push_back(Strip("Sprites/MuzzleFlashEnemy", 56, 40, 4, "Effect"));
  s.push_back(Strip("Sprites/ExplosionSmall", 128, 128, 8, "Effect"));
  s.push_back(Strip("Sprites/ExplosionLarge", 256, 256, 10, "Effect"));
  s.push_back(Strip("Sprites/HitSpark", 64, 64, 6, "Effect"));
  s.push_back(Strip("Sprites/ShieldHit", 128, 128, 6, "Effect"));
  s.push_back(Strip("Sprites/CollectBurst", 128, 128, 6, "Effect"));
  s.push_back(Strip("Sprites/HealEffect", 160, 160, 8, "Effect"));
  s.push_back(Strip("Sprites/RescueBurst", 160, 160, 8, "Effect"));
  s.push_back(Picture("Sprites/SmokePuff", 64, 64, "Effect"));
  s.push_back(Picture("Sprites/Ember", 16, 16, "Effect"));
  s.push_back(Picture("Sprites/TrailPuff", 32, 32, "Effect"));
  s.push_back(Picture("Sprites/SpeedLine", 256, 8, "Effect"));
  s.push_back(Picture("Sprites/ShieldBubble", 260, 260, "Effect"));
  // The cracks have the same 200 by 100 size as the player pictures.
  s.push_back(Picture("Sprites/HealthCrack1", 200, 100, "Effect"));
  s.push_back(Picture("Sprites/HealthCrack2", 200, 100, "Effect"));
  s.push_back(Picture("Sprites/HealthCrack3", 200, 100, "Effect"));
  s.push_back(Picture("Sprites/DamageVignette", 480, 270, "Effect"));

  for (const std::string& world : kWorlds) {
    // The three clouds differ in size from one another, but the set of sizes is the same in each
    // world.
    s.push_back(Picture("Sprites/Cloud" + world + "1", 360, 180, "Scenery"));
    s.push_back(Picture("Sprites/Cloud" + world + "2", 300, 150, "Scenery"));
    s.push_back(Picture("Sprites/Cloud" + world + "3", 420, 200, "Scenery"));
  }
  // Background layers tile horizontally: the right edge continues into the left one.
  for (const std::string& world : kWorlds) {
    s.push_back(Picture("Sprites/Background" + world + "Sky", 1920, 1080, "Background"));
    s.push_back(Picture("Sprites/Background" + world + "Far", 1920, 1080, "Background"));
    s.push_back(Picture("Sprites/Background" + world + "Near", 1920, 1080, "Background"));
  }

  s.push_back(Picture("Sprites/PowerupHealth", 100, 100, "Pickup"));
  s.push_back(Picture("Sprites/PowerupShield", 100, 100, "Pickup"));
  s.push_back(Picture("Sprites/PowerupNitro", 100, 100, "Pickup"));
  s.push_back(Picture("Sprites/PowerupCoin", 100, 100, "Pickup"));
  s.push_back(Picture("Sprites/Parachuter", 110, 150, "Pickup"));
  s.push_back(Picture("Sprites/Coin", 48, 48, "Pickup"));
  // Same 48 by 48 size as the still coin, with eight frames.
  s.push_back(Strip("Sprites/CoinSpin", 48, 48, 8, "Pickup"));
  s.push_back(Picture("Sprites/CoinPile1", 160, 160, "Pickup"));
  s.push_back(Picture("Sprites/CoinPile2", 160, 160, "Pickup"));
  s.push_back(Picture("Sprites/CoinPile3", 160, 160, "Pickup"));

  // The last number is the border. On a panel 48 on either side leaves 96 of the 192 in the
  // middle; on the slider track 16 uses up the whole height of 32 and leaves 224 of the width.
  s.push_back(Picture("Sprites/UiPanel", 192, 192, "UI", 48));
  s.push_back(Picture("Sprites/UiPanelDark", 192, 192, "UI", 48));
  s.push_back(Picture("Sprites/UiButton", 240, 96, "UI", 40));
  s.push_back(Picture("Sprites/UiButtonPressed", 240, 96, "UI", 40));
  s.push_back(Picture("Sprites/UiButtonGreen", 240, 96, "UI", 40));
  s.push_back(Picture("Sprites/UiButtonGreenPressed", 240, 96, "UI", 40));
  s.push_back(Picture("Sprites/UiButtonDisabled", 240, 96, "UI", 40));
  s.push_back(Picture("Sprites/UiSliderTrack", 256, 32, "UI", 16));
  s.push_back(Picture("Sprites/UiSliderFill", 256, 32, "UI", 16));
  s.push_back(Picture("Sprites/UiSliderHandle", 56, 56, "UI"));
  s.push_back(Picture("Sprites/UiToggleOn", 112, 56, "UI"));
  s.push_back(Picture("Sprites/UiToggleOff", 112, 56, "UI"));
  s.push_back(Picture("Sprites/BadgeLock", 96, 96, "UI"));
  s.push_back(Picture("Sprites/BadgeCompleted", 96, 96, "UI"));
  for (const char* icon : {"Pistol", "Minigun", "Cannon", "Health", "Shield", "Nitro", "Coin", "Radar"}) {
    // The first part has to be a std::string, because two C strings cannot be joined with +. The
    // paths come out as "Sprites/IconRadar" and so on.
    s.push_back(Picture(std::string("Sprites/Icon") + icon, 96, 96, "UI"));
  }
  s.push_back(Picture("Sprites/Crosshair", 96, 96, "UI"));
  for (const std::string& world : kWorlds) {
    s.push_back(Picture("Sprites/WorldCard" + world, 480, 300, "UI"));
  }
  // Added by hand because the loop covers just the ids from Worlds::kAll; it keeps the size of the
  // other cards.
  s.push_back(Picture("Sprites/WorldCardFFA", 480, 300, "UI"));
  return s;
}

// The bounds are seconds: the 1 s wind-up below may last from 0.9 to 1.15. A clip given no group
// is found by its path but not through Group. The last field, the spoken line, stays empty for
// effects.
Clip Sfx(std::string name, double lo, double hi, std::string group = "") {
  return Clip{"Sounds/" + std::move(name), lo, hi, std::move(group), ""};
}

// The group name is also the start of the file name, and numbering begins at 1, so the first idle
// line is "Sounds/RadioIdle1". Add new lines at the end: one put in the middle shifts the numbers
// after it and pairs those clips with other words.
void AddVoices(std::vector<Clip>& c, const std::string& group, const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    c.push_back(Clip{"Sounds/" + group + std::to_string(i + 1), 0.6, 6.0, group, lines[i]});
  }
}

std::vector<Clip> BuildSounds() {
  std::vector<Clip> c;
  c.push_back(Sfx("PistolShot", 0.15, 0.6));
  c.push_back(Sfx("MinigunShot", 0.08, 0.35));
  c.push_back(Sfx("CannonShot", 0.5, 1.6));
  // The minigun's timing comes from these two: a 1 s wind-up and a 1.4 s wind-down.
  c.push_back(Sfx("MinigunWindUp", 0.9, 1.15));
  c.push_back(Sfx("MinigunWindDown", 1.3, 1.6));
  c.push_back(Sfx("EnemyShot", 0.1, 0.5));
  c.push_back(Sfx("BossShot", 0.2, 0.9));
  c.push_back(Sfx("BulletHit", 0.08, 0.45));
  c.push_back(Sfx("BoundsHit", 0.05, 0.35));
  c.push_back(Sfx("PlayerHit", 0.2, 0.7));
  c.push_back(Sfx("ShieldHit", 0.2, 0.8));
  c.push_back(Sfx("BirdHit", 0.2, 0.8));
  c.push_back(Sfx("ExplosionSmall", 0.6, 1.6));
  c.push_back(Sfx("ExplosionLarge", 1.5, 3.5));
  c.push_back(Sfx("PlayerDeath", 1.5, 3.5));
  c.push_back(Sfx("PickupHealth", 0.3, 1.1));
  c.push_back(Sfx("PickupShield", 0.3, 1.1));
  c.push_back(Sfx("PickupNitro", 0.6, 1.8));
  c.push_back(Sfx("PickupCoin", 0.2, 0.9));
  c.push_back(Sfx("Coin", 0.08, 0.5));
  c.push_back(Sfx("UiClick", 0.03, 0.2));
  c.push_back(Sfx("UiHover", 0.03, 0.2));
  c.push_back(Sfx("WorldSlide", 0.1, 0.45));
  // The count-up of the game-over screen lasts as long as this clip.
  c.push_back(Sfx("GameOverCounting", 1.8, 2.2));
  c.push_back(Sfx("GameOverImpact", 0.5, 2.0));
  // Clip i plays for the i-th kill in a streak: a rising series, the last one repeats.
  for (int i = 0; i < 6; ++i) c.push_back(Sfx("StreakElim" + std::to_string(i), 0.2, 0.9, "StreakElim"));
  c.push_back(Sfx("StreakStart", 0.3, 1.0));
  c.push_back(Sfx("StreakEnd", 0.3, 1.3));
  c.push_back(Sfx("Elimination", 0.3, 1.1));
  // The two variants share a group, so a caller can ask for "RadioStart" and get both paths.
  c.push_back(Sfx("RadioStart1", 0.05, 0.45, "RadioStart"));
  c.push_back(Sfx("RadioStart2", 0.05, 0.45, "RadioStart"));
  c.push_back(Sfx("RadioEnd1", 0.1, 0.6, "RadioEnd"));
  c.push_back(Sfx("RadioEnd2", 0.1, 0.6, "RadioEnd"));
  c.push_back(Sfx("ParachuterCollecting", 0.3, 1.2));
  c.push_back(Sfx("ParachuterRescue", 0.4, 1.6));
  c.push_back(Sfx("Purchase", 0.4, 1.3));
  c.push_back(Sfx("Denied", 0.2, 0.8));
  c.push_back(Sfx("WaveStart", 0.6, 2.0));
  c.push_back(Sfx("WorldComplete", 1.5, 4.0));

  // The texts are stored with the clips, and all voice lines share the range of 0.6 to 6 seconds.
  AddVoices(c, "RadioEnemyDeath",
            {"Splash one! Nice shooting.", "Bandit down. Scratch that one.", "He's toast! Keep it up.",
             "Target destroyed. Beautiful.", "Ha! Send the bill to his mother.",
             "Another one bites the clouds."});
  AddVoices(c, "RadioWaveStart",
            {"Heads up, new bandits inbound!", "Radar's lit up. Here they come.",
             "Multiple contacts, twelve o'clock!", "Look alive, they're sending more.",
             "Weapons hot. Wave incoming."});
  AddVoices(c, "RadioPlayerDeath",
            {"Mayday, mayday! We lost him!", "Eject, eject! Get out of there!",
             "No! Somebody get a medic up here!", "Pilot down. I repeat, pilot down."});
  AddVoices(c, "RadioIdle",
            {"Control, skies look quiet. Too quiet.", "Anyone else smell burnt toast?",
             "Fuel's good. Coffee's cold.", "Remember, the pointy end goes forward.",
             "Tower, requesting permission to show off.", "Birds at nine o'clock. Don't hit the birds."});
  return c;
}

std::vector<Clip> BuildMusic() {
  std::vector<Clip> m;
  m.push_back(Clip{"Music/MenuTheme", 30, 90, "Music", ""});
  // The path follows the world's theme name, so renaming a theme in Worlds::kAll means renaming
  // its clip too.
  for (const WorldInfo& world : Worlds::kAll) m.push_back(Clip{"Music/" + std::string(world.theme), 30, 90, "Music", ""});
  return m;
}

}  // namespace

const std::vector<AssetCatalog::Sprite>& AssetCatalog::Sprites() {
  // Built on the first call and once only, even if several threads ask together; later calls
  // return the same vector.
  static const std::vector<Sprite> sprites = BuildSprites();
  return sprites;
}

const std::vector<AssetCatalog::Clip>& AssetCatalog::Sounds() {
  static const std::vector<Clip> sounds = BuildSounds();
  return sounds;
}

const std::vector<AssetCatalog::Clip>& AssetCatalog::Music() {
  static const std::vector<Clip> music = BuildMusic();
  return music;
}

// Compares the whole path, case included, and returns null if nothing matches. The first match
// wins, so a second entry with the same path would never be returned.
const AssetCatalog::Sprite* AssetCatalog::FindSprite(std::string_view path) {
  for (const Sprite& s : Sprites()) {
    if (s.path == path) return &s;
  }
  return nullptr;
}

const AssetCatalog::Clip* AssetCatalog::FindClip(std::string_view path) {
  // The list holds pointers to the two tables, so they are not copied and the address returned
  // below belongs to the lasting table. Sound paths begin with "Sounds/" and music paths with
  // "Music/", so the search order does not change the result.
  for (const auto* list : {&Sounds(), &Music()}) {
    for (const Clip& c : *list) {
      if (c.path == path) return &c;
    }
  }
  return nullptr;
}

// Returns copies of the paths in table order, or an empty list for an unknown group. Music is not
// searched, so asking for "Music" gives nothing.
std::vector<std::string> AssetCatalog::Group(std::string_view group) {
  std::vector<std::string> paths;
  // Clips without a group store an empty one, so an empty request would otherwise match all of
  // them.
  if (group.empty()) return paths;
  for (const Clip& c : Sounds()) {
    if (c.group == group) paths.push_back(c.path);
  }
  return paths;
}

// Function-local so that the table is ready whenever it is first asked for.
const std::vector<std::string>& AssetCatalog::Skins() {
  // A name added here needs two pictures, the full-size one and the thumbnail, as BuildSprites
  // lists both.
  static const std::vector<std::string> skins = {"Airplane", "Hornet", "Viking", "Space", "Feeshcycle",
                                                 "Lander",   "Sub",    "Roomba", "Intercepter"};
  return skins;
}

const std::vector<std::string>& AssetCatalog::Worlds() {
  // The lambda runs once, when the static is first set up, and lets the finished list be const.
  static const std::vector<std::string> worlds = [] {
    std::vector<std::string> ids;
    // A name in front of :: is never looked up as a function, so this still means the Worlds from
    // shared/Worlds.h and not the method it stands in.
    for (const WorldInfo& world : Worlds::kAll) ids.emplace_back(world.id);
    return ids;
  }();
  return worlds;
}
