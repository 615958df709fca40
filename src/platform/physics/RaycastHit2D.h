#pragma once

#include <glm/glm.hpp>

class Collider2D;

// What a ray met first. Read it at once: the collider may be gone next frame.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  glm::vec2 point{0.0f};
  glm::vec2 normal{0.0f};
  float distance = 0.0f;
  float fraction = 0.0f;  // of the ray's length

  explicit operator bool() const { return collider != nullptr; }
};
