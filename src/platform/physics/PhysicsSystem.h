#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/EngineSystem.h"
#include "platform/physics/RaycastHit2D.h"

class b2Body;
class b2World;
class ClosestRayHit;
class Collider2D;
class FixtureQuery;
class Rigidbody2D;
class TriggerDispatcher;
class WorldCallbacks;

// The 2D physics of the running engine, Box2D underneath. Install it once, before any
// collider or body is enabled:  engine.AddSystem(std::make_unique<PhysicsSystem>());
//
// One physics step, after every FixedUpdate:
//   1. each collider without a Rigidbody2D is placed where its transform is; a Rigidbody2D
//      whose transform other code set is carried there;
//   2. Box2D steps; its begin and end contact events are only recorded;
//   3. every Rigidbody2D sets its transform from its body;
//   4. bodies that moved far (or are continuous) are swept against triggers, so a fast one
//      never passes through a trigger between two steps;
//   5. the trigger moments are delivered.
// Nothing changes the world while Box2D steps, so components may create, destroy, enable
// and disable objects and colliders inside their trigger moments.
//
// Who touches: two colliders touch, for the trigger moments, when at least one is a trigger
// and their shapes overlap. Colliders that follow their transforms have bodies of their own
// that Box2D treats as dynamic with no gravity, so two of them trigger each other. Colliders
// on one object, or on an object and one of its descendants, never touch each other.
// Two solid colliders push each other only when both ride on Rigidbody2D bodies; two
// kinematic bodies never touch (as in Box2D).
//
// Trigger moments: OnTriggerEnter2D once when a pair starts touching, OnTriggerExit2D once
// when it separates or when either collider leaves the world (disabled, its object
// deactivated or destroyed). Each is told to every component of both colliders' objects
// that receives moments (started, enabled, on an active object, not being destroyed), so
// a side that was deactivated or destroyed hears nothing more. Order:
//   - after a step: every exit of the step, then every enter;
//   - pairs by their older collider (the one that joined the world first, see
//     Collider2D::joinOrder), then by the younger one;
//   - within a pair: the older collider's object's components in the order they were added,
//     each given the younger collider; then the younger one's components, given the older.
//   - a contact ended by a collider leaving the world is told at that moment (for a
//     destroyed object: when the engine removes it at the end of the frame, while both
//     colliders still exist), or, inside a trigger moment, right after that moment;
//   - a pair that ends before its enter is told is never told of at all.
class PhysicsSystem : public EngineSystem {
 public:
  explicit PhysicsSystem(glm::vec2 gravity = {0.0f, -9.81f});
  ~PhysicsSystem() override;

  // The physics system of the running engine, or null.
  static PhysicsSystem* Find();

  glm::vec2 gravity() const;
  void SetGravity(glm::vec2 gravity);

  // Queries see the world as the last physics step left it. Colliders being destroyed are
  // left out; a ray does not hit a shape it starts inside.
  Collider2D* OverlapCircle(glm::vec2 point, float radius);
  RaycastHit2D Raycast(glm::vec2 origin, glm::vec2 direction, float distance);

  // Pairs of colliders touching now.
  size_t contactCount() const;

  void OnPhysicsStep(float dt) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  static void WarnMissing(std::string_view objectName);

  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void OnBodyTypeChanged(Rigidbody2D& rb);

  void BuildFixture(Collider2D& c);
  void DropFixture(Collider2D& c);
  // Moves c between a body of its own and rb's (null: its own); Box2D forgets its contacts.
  void Reattach(Collider2D& c, Rigidbody2D* rb);

  void SyncBeforeStep();
  bool NeedsTimeOfImpact() const;
  void SyncAfterStep();
  void PlaceFollower(Collider2D& c);
  void FollowTransform(Rigidbody2D& rb);
  void SweepFastBodies();
  void Sweep(Rigidbody2D& rb);

  std::unique_ptr<WorldCallbacks> callbacks_;
  std::unique_ptr<TriggerDispatcher> triggers_;
  std::unique_ptr<FixtureQuery> query_;
  std::unique_ptr<b2World> world_;  // last, so it goes first: it may call back while it dies
  b2Body* anchor_ = nullptr;
  std::vector<Collider2D*> colliders_;
  std::vector<Rigidbody2D*> bodies_;
  uint64_t nextJoinOrder_ = 1;
  uint64_t step_ = 0;  // steps begun
};
