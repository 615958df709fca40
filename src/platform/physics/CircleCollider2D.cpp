/*
 * Works out the scaled circle afresh on each call.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

ColliderShape CircleCollider2D::Shape(glm::vec2 scale) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Circle;
  shape.center = offset * scale;
  // Radius 0.5 at scale (-4, 2) gives 2.
  shape.radius = std::abs(radius) * std::max(std::abs(scale.x), std::abs(scale.y));
  return shape;
}
