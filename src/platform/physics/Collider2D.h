#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

class b2Body;
class b2Fixture;
class PhysicsSystem;
class Rigidbody2D;

// The outline a collider gives the physics world: in its object's local space, already
// scaled by the object's world scale.
struct ColliderShape {
  enum class Kind : uint8_t { Box, Circle };
  Kind kind = Kind::Box;
  glm::vec2 center{0.0f};
  glm::vec2 halfExtents{0.0f};  // a box
  float radius = 0.0f;          // a circle
  bool operator==(const ColliderShape&) const = default;
};

// Base of the 2D colliders. A collider is in the physics world while it is enabled on an
// active object. It rides on the Rigidbody2D of its own object when there is one; otherwise
// it follows its transform (set by other code) and only triggers: it neither pushes nor
// blocks bodies. A transform position that is not finite is ignored (the collider stays
// where it was). The configured fields may change at any time; the change takes effect
// at the next physics step. Trigger moments: see PhysicsSystem.h.
class Collider2D : public Component {
 public:
  // Reports contacts without pushing anything. Two colliders touch, for the trigger
  // moments, when at least one of them is a trigger.
  bool isTrigger = false;
  // Centre of the outline in the object's local space.
  glm::vec2 offset{0.0f};

  // The outline at the given world scale.
  virtual ColliderShape Shape(glm::vec2 scale) const = 0;

  // The Rigidbody2D whose body carries this collider; null when it follows its transform.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the collider is in the physics world now.
  bool simulated() const { return fixture_ != nullptr; }
  // Increases each time a collider joins the physics world; the older collider of a pair
  // is told first.
  uint64_t joinOrder() const { return joinOrder_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_ = nullptr;
  b2Body* body_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  bool listed_ = false;    // registered with the system
  bool ownsBody_ = false;  // a body of its own that follows the transform
  bool builtTrigger_ = false;
  ColliderShape builtShape_;
  glm::vec3 placedPosition_{0.0f};
  glm::quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  uint32_t placedChange_ = 0;  // the transform's change count when it was last placed
  uint64_t joinOrder_ = 0;
  size_t slot_ = 0;
};
