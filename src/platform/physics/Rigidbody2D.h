#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

class b2Body;
class PhysicsSystem;

enum class RigidbodyType2D : uint8_t {
  Dynamic,    // moved by velocity, forces, impulses and gravity
  Kinematic,  // moved by its velocity only; forces, impulses and gravity do nothing
};

enum class ForceMode2D : uint8_t {
  Force,    // newtons, acting over the next physics step
  Impulse,  // newton-seconds, changing the velocity at once
};

// A body that the physics moves. After every physics step its transform is set from the
// body; a transform set by other code (or moved with its parent) carries the body there
// before the next step, keeping its velocity. Colliders on the same object ride on it.
// Box2D moves a body at most 2 units per step: 100 units per second at the 0.02 s step.
// Settings made before the body exists (in a template's build) apply when it is created.
class Rigidbody2D : public Component {
 public:
  RigidbodyType2D bodyType() const { return type_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
  void SetKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Kilograms, whatever the colliders' sizes; they only place the centre of mass.
  float mass() const { return mass_; }
  void SetMass(float mass);

  // Units per second. A velocity, force or impulse that is not finite is ignored.
  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(glm::vec2 force, ForceMode2D mode = ForceMode2D::Force);

  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);
  // Continuous (bullet) mode: swept against triggers every step, and kept by Box2D from
  // tunnelling through solid bodies. Any body is swept in a step in which it moves more
  // than half its size, so a fast body never passes a trigger unseen.
  bool continuous() const { return continuous_; }
  void SetContinuous(bool continuous);

  // Where the body is now (its transform's position before it exists).
  glm::vec2 position() const;
  bool simulated() const { return body_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;

  // Mass stays as set; the fixtures give the centre, the rotational inertia's shape and
  // the distance beyond which a step is swept.
  void RefreshMass();

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0.0f;
  glm::vec2 pendingForce_{0.0f};
  bool freezeRotation_ = false;
  bool continuous_ = false;

  PhysicsSystem* system_ = nullptr;
  b2Body* body_ = nullptr;
  // The transform as the physics last left it; a difference means other code moved it.
  glm::vec3 syncedPosition_{0.0f};
  glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  uint32_t syncedChange_ = 0;  // the transform's change count then
  // The body's pose at the start of the step being taken, for the sweep.
  glm::vec2 stepStartPosition_{0.0f};
  float stepStartAngle_ = 0.0f;
  float sweepDistance_ = 0.0f;
  size_t slot_ = 0;
};
