#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Graphics.h"

struct View;

// Limits the sprite renderers below it in the hierarchy that ask for it (mask interaction
// VisibleInsideMask) to the opaque pixels of its sprite on the screen; the mask itself is
// not drawn. Where the backend cannot mask by pixels (SDL's software renderer), the sprite's
// bounding rectangle on the screen is the limit instead.
class SpriteMask : public Component {
 public:
  std::shared_ptr<Sprite> sprite;

  // The sprite's corners on the screen through `view`, counter-clockwise from the bottom
  // left; false without a sprite.
  bool ScreenCorners(const View& view, glm::vec2 corners[4]) const;
};
