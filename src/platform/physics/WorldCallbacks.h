#pragma once

#include <vector>

#include <box2d/b2_world_callbacks.h>

class Collider2D;

// A contact that Box2D began or ended during a step, kept for after it.
struct RawContact {
  Collider2D* a = nullptr;
  Collider2D* b = nullptr;
  bool began = false;
};

// What Box2D asks and tells the physics system while it steps. Nothing here may touch the
// world or game code: contact events are only recorded, and handed out after the step (the
// other side may be gone by the time they are read, which the dispatcher checks).
class WorldCallbacks : public b2ContactListener, public b2ContactFilter {
 public:
  // Colliders on one object, or on an object and one of its descendants, never touch.
  static bool MayTouch(const Collider2D& x, const Collider2D& y);

  WorldCallbacks() { contacts_.reserve(256); }

  void StartRecording();
  void StopRecording() { recording_ = false; }
  const std::vector<RawContact>& contacts() const { return contacts_; }

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

 private:
  void Record(b2Contact* contact, bool began);

  // Box2D also ends contacts when a fixture is destroyed outside the step; the system has
  // already settled those pairs itself, so only events from inside the step count.
  bool recording_ = false;
  std::vector<RawContact> contacts_;
};
