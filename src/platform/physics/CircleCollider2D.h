#pragma once

#include "platform/physics/Collider2D.h"

// A circle of `radius` around `offset`; it stays round, scaled by the larger of the
// object's x and y scales.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  ColliderShape Shape(glm::vec2 scale) const override;
};
