#pragma once

#include <glm/glm.hpp>

#include "platform/render/Graphics.h"

// Where a widget's rectangle lands on the logical screen: four corners counter-clockwise from
// the bottom left (the order Graphics::DrawSprite takes). The canvas maps rectangles through
// affine transforms only, so the corners always form a parallelogram; positions inside it are
// named by (u, v) in 0..1 from the bottom-left corner.
struct ScreenQuad {
  glm::vec2 corners[4]{};

  // The screen point at (u, v) of the rectangle.
  glm::vec2 At(float u, float v) const { return corners[0] + (corners[1] - corners[0]) * u + (corners[3] - corners[0]) * v; }
  // The part of the rectangle between (u0, v0) and (u1, v1).
  ScreenQuad Sub(float u0, float v0, float u1, float v1) const;
  // (u, v) of a screen point; false when the rectangle has no area.
  bool Normalized(glm::vec2 screen, glm::vec2& uv) const;
  bool Contains(glm::vec2 screen) const;
  // The axis-aligned box around the corners.
  ScreenRect Bounds() const;
  float width() const { return glm::length(corners[1] - corners[0]); }
  float height() const { return glm::length(corners[3] - corners[0]); }
};
