#include "platform/physics/WorldCallbacks.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"

namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
bool CarriedByRigidbody(b2Fixture* f) { return f->GetBody()->GetUserData().pointer != 0; }
}  // namespace

bool WorldCallbacks::MayTouch(const Collider2D& x, const Collider2D& y) {
  return !x.transform()->IsChildOf(y.transform()) && !y.transform()->IsChildOf(x.transform());
}

void WorldCallbacks::StartRecording() {
  contacts_.clear();
  recording_ = true;
}

bool WorldCallbacks::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  if (!MayTouch(*ColliderOf(fixtureA), *ColliderOf(fixtureB))) return false;
  if (fixtureA->IsSensor() || fixtureB->IsSensor()) return true;
  // Two solid colliders meet physically only when both ride on a Rigidbody2D; one that
  // follows its transform would be shoved by the solver, and nothing is told of it.
  return CarriedByRigidbody(fixtureA) && CarriedByRigidbody(fixtureB);
}

void WorldCallbacks::BeginContact(b2Contact* contact) { Record(contact, true); }

void WorldCallbacks::EndContact(b2Contact* contact) { Record(contact, false); }

void WorldCallbacks::Record(b2Contact* contact, bool began) {
  if (!recording_) return;
  b2Fixture* a = contact->GetFixtureA();
  b2Fixture* b = contact->GetFixtureB();
  if (!a->IsSensor() && !b->IsSensor()) return;  // solid contacts have no moment to tell
  contacts_.push_back({ColliderOf(a), ColliderOf(b), began});
}
