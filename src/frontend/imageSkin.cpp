/*
 * Shows the picture of the skin named in the settings. Check looks the stored name up and hands
 * the picture to SetSkin, which puts it on the image or the sprite renderer. Awake does this once,
 * and FixedUpdate does it again whenever the shown sprite's name no longer fits the stored skin.
 */
#include "frontend/imageSkin.h"

#include <array>

#include "core/SavedProgress.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"

namespace {

// The hangar's order; the trails are listed in it too.
constexpr std::array<std::string_view, 9> kSkins = {"Airplane", "Hornet", "Viking", "Space", "Feeshcycle",
                                                    "Lander",   "Sub",    "Roomba", "Intercepter"};

std::string StoredSkin() { return Settings::GetString(SavedProgress::kSkin); }

}  // namespace

int imageSkin::SkinIndex(std::string_view skin) {
  for (size_t i = 0; i < kSkins.size(); ++i) {
    if (kSkins[i] == skin) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<Sprite> imageSkin::PictureOf(std::string_view skin) const {
  // Must stay in the order of kSkins, since the index found there is used here: "Viking" gives 2,
  // and 3 is the empty place of "Space".
  const std::array<std::shared_ptr<Sprite>, 9> pictures = {airplane, hornet, viking, nullptr, feeshcycle,
                                                           lander,   sub,    roomba, intercepter};
  int index = SkinIndex(skin);
  return index < 0 ? nullptr : pictures[static_cast<size_t>(index)];
}

void imageSkin::Awake() { Check(); }

void imageSkin::Check() {
  std::shared_ptr<Sprite> picture = PictureOf(StoredSkin());
  if (picture) SetSkin(std::move(picture));
}

void imageSkin::SetSkin(std::shared_ptr<Sprite> sprite) {
  // Copied first, because the sprite is moved from below.
  currentSprite = sprite;
  if (bodySprite) {
    bodySprite->sprite = std::move(sprite);
  } else if (spriteRend) {
    spriteRend->sprite = std::move(sprite);
  }
}

const Sprite* imageSkin::Shown() const {
  if (bodySprite) return bodySprite->sprite.get();
  if (spriteRend) return spriteRend->sprite.get();
  return nullptr;
}

// Cheap enough each step: a name compare settles once the shown picture is the skin's.
void imageSkin::FixedUpdate() {
  const Sprite* shown = Shown();
  if (!shown) return;
  // With the tag "Thumbnail", the skin "Hornet" expects a sprite named "HornetThumbnail".
  if (shown->name != StoredSkin() + endThumbnailTag) Check();
}
