#pragma once

#include <limits>

#include <glm/glm.hpp>

#include "platform/physics/RaycastHit2D.h"

class Collider2D;

// World queries on the running engine's physics system; with none installed they find
// nothing. They see the world as the last physics step left it.
class Physics2D {
 public:
  // A collider overlapping the circle (the oldest one, when several do), or null.
  static Collider2D* OverlapCircle(glm::vec2 point, float radius);
  // The nearest collider along the ray; a shape the ray starts inside is not hit.
  static RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction,
                              float distance = std::numeric_limits<float>::infinity());
};
