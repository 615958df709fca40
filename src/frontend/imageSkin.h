#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Image;
class SpriteRenderer;
struct Sprite;

// Puts the equipped skin's picture ("Skin") on an image (a menu thumbnail) or a sprite
// renderer (the airplane), and follows a change made in the hangar within a physics step.
// "Space" has no picture of its own here: it keeps whatever is shown.
class imageSkin : public Component {
 public:
  std::shared_ptr<Sprite> airplane, hornet, viking, lander, feeshcycle, roomba, intercepter, sub;
  Ref<Image> bodySprite;            // wins over spriteRend when both are set
  Ref<SpriteRenderer> spriteRend;
  std::shared_ptr<Sprite> currentSprite;  // the picture applied last
  // What the pictures' asset names carry after the skin name ("Thumbnail" for the menu's).
  std::string endThumbnailTag;

  void Check();
  void SetSkin(std::shared_ptr<Sprite> sprite);

  // The skin's place in the hangar order, -1 for a name that is none of the nine.
  static int SkinIndex(std::string_view skin);
  // The configured picture of a skin; null for "Space" and for unknown names.
  std::shared_ptr<Sprite> PictureOf(std::string_view skin) const;

  void Awake() override;
  void FixedUpdate() override;

 private:
  const Sprite* Shown() const;
};
