#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Graphics.h"

struct View;

// Limits the sprite renderers below it in the hierarchy that ask for it (mask interaction
// VisibleInsideMask) to the area of its sprite on the screen. The mask is cut by the
// sprite's bounding rectangle on the screen, not by its transparent pixels; it draws nothing.
class SpriteMask : public Component {
 public:
  std::shared_ptr<Sprite> sprite;

  // The sprite's screen bounds through `view`; false without a sprite.
  bool ScreenBounds(const View& view, ScreenRect& bounds) const;
};
