#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider2D.h"

// A rectangle of `size` around `offset`, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
 public:
  glm::vec2 size{1.0f, 1.0f};

  ColliderShape Shape(glm::vec2 scale) const override;
};
