/*
 * Works out the scaled box afresh on each call.
 */
#include "platform/physics/BoxCollider2D.h"

ColliderShape BoxCollider2D::Shape(glm::vec2 scale) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.center = offset * scale;
  // Size 2 at scale -3 gives 3; a mirrored object never yields negative extents.
  shape.halfExtents = glm::abs(size * scale) * 0.5f;
  return shape;
}
