#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/ClosestRayHit.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/FixtureQuery.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TriggerDispatcher.h"
#include "platform/physics/WorldCallbacks.h"

using Box2DMath::PlanarAngle;
using Box2DMath::ToB2;
using Box2DMath::ToGlm;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D needs some area for a polygon and its mass; thinner outlines are made this thick.
constexpr float kMinHalfExtent = 0.0025f;
// Rays longer than this are cut to it, to keep Box2D's tree walk finite.
constexpr float kMaxRayLength = 1e5f;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
Rigidbody2D* RigidbodyOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }

ColliderShape CurrentShape(const Collider2D& c) {
  glm::vec3 scale = c.transform()->lossyScale();
  ColliderShape shape = c.Shape({scale.x, scale.y});
  shape.halfExtents = glm::max(shape.halfExtents, glm::vec2(kMinHalfExtent));
  shape.radius = std::max(shape.radius, kMinHalfExtent);
  return shape;
}

// A box with a NaN in it overlaps everything in Box2D's tree; such a pose is never passed on.
bool Finite(glm::vec3 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void WarnNotFinite(const Transform& t) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  Log::Warning("the transform of " + t.gameObject()->name +
               " holds a position that is not a finite number; physics keeps its last position");
}

}  // namespace

PhysicsSystem::PhysicsSystem(glm::vec2 gravity)
    : callbacks_(std::make_unique<WorldCallbacks>()),
      triggers_(std::make_unique<TriggerDispatcher>()),
      query_(std::make_unique<FixtureQuery>()),
      world_(std::make_unique<b2World>(ToB2(gravity))) {
  // Box2D skips contacts between sleeping bodies, and a follower whose transform is set
  // never wakes itself; with no sleep every pair is looked at every step.
  world_->SetAllowSleeping(false);
  world_->SetContactListener(callbacks_.get());
  world_->SetContactFilter(callbacks_.get());
  // Box2D 2.4.1 solves each island on its own and reads the wall clock seven times for it;
  // a body that meets only triggers is an island by itself, so that a thousand of them
  // spent a third of the step on the clock. Such bodies are tied to this one by joints
  // that can apply no force, which makes them all one island and changes no motion.
  b2BodyDef anchor;
  anchor.type = b2_kinematicBody;
  anchor_ = world_->CreateBody(&anchor);
}

PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem* PhysicsSystem::Find() { return Engine::Exists() ? Engine::Current().GetSystem<PhysicsSystem>() : nullptr; }

void PhysicsSystem::WarnMissing(std::string_view objectName) {
  static bool warned = false;
  if (warned) return;
  warned = true;
  Log::Warning("a collider or rigid body on " + std::string(objectName) +
               " found no physics system and stays out of physics; add a PhysicsSystem to the engine first");
}

glm::vec2 PhysicsSystem::gravity() const { return ToGlm(world_->GetGravity()); }

void PhysicsSystem::SetGravity(glm::vec2 gravity) { world_->SetGravity(ToB2(gravity)); }

size_t PhysicsSystem::contactCount() const { return triggers_->contactCount(); }

// ---- the step ------------------------------------------------------------------------------

void PhysicsSystem::OnPhysicsStep(float dt) {
  ++step_;
  SyncBeforeStep();
  world_->SetContinuousPhysics(NeedsTimeOfImpact());
  callbacks_->StartRecording();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  callbacks_->StopRecording();
  SyncAfterStep();
  for (const RawContact& c : callbacks_->contacts()) {
    if (c.began) {
      triggers_->OnBegin(c.a, c.b);
    } else {
      triggers_->OnEnd(c.a, c.b);
    }
  }
  SweepFastBodies();
  triggers_->ExpireUnconfirmed(step_);
  triggers_->DeliverStep();
}

void PhysicsSystem::SyncBeforeStep() {
  for (Collider2D* c : colliders_) {
    if (!c->fixture_) continue;
    if (c->isTrigger != c->builtTrigger_ || CurrentShape(*c) != c->builtShape_) {
      DropFixture(*c);
      BuildFixture(*c);
      triggers_->Unconfirm(c, step_);  // Box2D reports the new fixture's contacts in this step
    }
    if (c->ownsBody_) PlaceFollower(*c);
  }
  for (Rigidbody2D* rb : bodies_) {
    FollowTransform(*rb);
    rb->stepStartPosition_ = ToGlm(rb->body_->GetPosition());
    rb->stepStartAngle_ = rb->body_->GetAngle();
  }
}

// Box2D's time of impact only ever acts on two solid shapes of which one is a continuous or
// kinematic body (nothing here is static); followers are solid to no one. Without such a
// pair, its pass over every contact and body is skipped.
bool PhysicsSystem::NeedsTimeOfImpact() const {
  int solid = 0;
  bool sweeping = false;
  for (const Rigidbody2D* rb : bodies_) {
    const b2Body* body = rb->body_;
    bool hasSolid = false;
    for (const b2Fixture* f = body->GetFixtureList(); f && !hasSolid; f = f->GetNext()) hasSolid = !f->IsSensor();
    if (!hasSolid) continue;
    ++solid;
    sweeping = sweeping || body->IsBullet() || body->GetType() != b2_dynamicBody;
    if (sweeping && solid >= 2) return true;
  }
  return false;
}

namespace {

// Puts a body where its transform is, when the transform moved since `placed` was taken;
// a non-finite pose is reported and left out of Box2D. Setting the transform keeps the velocity.
void PlaceBody(b2Body& body, const Transform& t, glm::vec3& placedPosition, glm::quat& placedRotation,
               uint32_t& placedChange) {
  if (t.changeCount() == placedChange) return;
  glm::vec3 p = t.position();
  glm::quat q = t.rotation();
  if (p == placedPosition && q == placedRotation) {
    placedChange = t.changeCount();
    return;
  }
  if (!Finite(p)) {
    WarnNotFinite(t);
    return;
  }
  // The angle is only worked out again when the rotation changed.
  float angle = q == placedRotation ? body.GetAngle() : PlanarAngle(q);
  placedPosition = p;
  placedRotation = q;
  placedChange = t.changeCount();
  body.SetTransform(ToB2(glm::vec2(p)), angle);
}

}  // namespace

void PhysicsSystem::PlaceFollower(Collider2D& c) {
  PlaceBody(*c.body_, *c.transform(), c.placedPosition_, c.placedRotation_, c.placedChange_);
}

void PhysicsSystem::FollowTransform(Rigidbody2D& rb) {
  PlaceBody(*rb.body_, *rb.transform(), rb.syncedPosition_, rb.syncedRotation_, rb.syncedChange_);
}

void PhysicsSystem::SyncAfterStep() {
  for (Rigidbody2D* rb : bodies_) {
    Transform* t = rb->transform();
    b2Vec2 p = rb->body_->GetPosition();
    float angle = rb->body_->GetAngle();
    glm::vec3 now = t->position();
    if (now.x != p.x || now.y != p.y) t->SetPosition({p.x, p.y, now.z});
    // Turn by the step's change only, so that any tilt out of the plane survives.
    if (angle != rb->stepStartAngle_) {
      t->SetRotation(glm::angleAxis(angle - rb->stepStartAngle_, glm::vec3(0.0f, 0.0f, 1.0f)) * t->rotation());
    }
    rb->syncedPosition_ = t->position();
    rb->syncedRotation_ = t->rotation();
    rb->syncedChange_ = t->changeCount();
  }
}

// ---- sweeps --------------------------------------------------------------------------------

namespace {

// The motion of a body over the step just taken, from the pose it had at the start.
b2Sweep SweepFrom(const b2Body& body, b2Vec2 startPosition, float startAngle) {
  b2Sweep s;
  s.localCenter = body.GetLocalCenter();
  s.c0 = b2Mul(b2Transform(startPosition, b2Rot(startAngle)), s.localCenter);
  s.a0 = startAngle;
  s.c = body.GetWorldCenter();
  s.a = body.GetAngle();
  s.alpha0 = 0.0f;
  return s;
}

}  // namespace

void PhysicsSystem::SweepFastBodies() {
  for (Rigidbody2D* rb : bodies_) {
    const b2Body* body = rb->body_;
    if (!body->GetFixtureList()) continue;
    glm::vec2 moved = ToGlm(body->GetPosition()) - rb->stepStartPosition_;
    if (moved == glm::vec2(0.0f) && body->GetAngle() == rb->stepStartAngle_) continue;
    if (!rb->continuous_ && glm::dot(moved, moved) <= rb->sweepDistance_ * rb->sweepDistance_) continue;
    Sweep(*rb);
  }
}

// Box2D looks at positions only at the start of each step (and its time of impact skips
// sensors), so a body that jumps past a thin trigger in one step is never reported. This
// finds what its path crossed and makes those pairs touch; Box2D then confirms the ones
// still overlapping, and the others exit after the next step.
void PhysicsSystem::Sweep(Rigidbody2D& rb) {
  b2Body* body = rb.body_;
  const b2Transform start(ToB2(rb.stepStartPosition_), b2Rot(rb.stepStartAngle_));
  const b2Transform& end = body->GetTransform();
  b2AABB path;
  bool first = true;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB atStart, atEnd;
    f->GetShape()->ComputeAABB(&atStart, start, 0);
    f->GetShape()->ComputeAABB(&atEnd, end, 0);
    if (first) {
      path = atStart;
      first = false;
    } else {
      path.Combine(atStart);
    }
    path.Combine(atEnd);
  }
  const b2Sweep mine = SweepFrom(*body, start.p, rb.stepStartAngle_);
  for (b2Fixture* theirs : query_->Run(*world_, path)) {
    b2Body* other = theirs->GetBody();
    if (other == body) continue;
    const Rigidbody2D* otherRb = RigidbodyOf(other);
    const b2Sweep sweepB = otherRb ? SweepFrom(*other, ToB2(otherRb->stepStartPosition_), otherRb->stepStartAngle_)
                                   : SweepFrom(*other, other->GetPosition(), other->GetAngle());
    Collider2D* them = ColliderOf(theirs);
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (!f->IsSensor() && !theirs->IsSensor()) continue;
      Collider2D* me = ColliderOf(f);
      if (!WorldCallbacks::MayTouch(*me, *them) || triggers_->InContact(me, them)) continue;
      b2TOIInput input;
      input.proxyA.Set(f->GetShape(), 0);
      input.proxyB.Set(theirs->GetShape(), 0);
      input.sweepA = mine;
      input.sweepB = sweepB;
      input.tMax = 1.0f;
      b2TOIOutput output;
      b2TimeOfImpact(&output, &input);
      if (output.state == b2TOIOutput::e_touching || output.state == b2TOIOutput::e_overlapped) {
        triggers_->OnSwept(me, them, step_ + 1);  // Box2D sees the end poses in the next step
      }
    }
  }
}

// ---- joining and leaving -------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider2D& c) {
  c.joinOrder_ = nextJoinOrder_++;
  c.listed_ = true;
  c.slot_ = colliders_.size();
  colliders_.push_back(&c);
  Rigidbody2D* rb = c.GetComponent<Rigidbody2D>();
  c.rigidbody_ = rb && rb->body_ ? rb : nullptr;
  BuildFixture(c);
}

void PhysicsSystem::RemoveCollider(Collider2D& c) {
  DropFixture(c);
  c.rigidbody_ = nullptr;
  c.listed_ = false;
  colliders_[c.slot_] = colliders_.back();
  colliders_[c.slot_]->slot_ = c.slot_;
  colliders_.pop_back();
  triggers_->EndContactsOf(&c);
  triggers_->Deliver();  // last: the moments may enable this collider again
}

void PhysicsSystem::AddBody(Rigidbody2D& rb) {
  const Transform* t = rb.transform();
  b2BodyDef def;
  def.type = rb.isKinematic() ? b2_kinematicBody : b2_dynamicBody;
  def.position = Finite(t->position()) ? ToB2(glm::vec2(t->position())) : b2Vec2(0.0f, 0.0f);
  def.angle = PlanarAngle(t->rotation());
  def.linearVelocity = ToB2(rb.velocity_);
  def.angularVelocity = glm::radians(rb.angularVelocity_);
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.bullet = rb.continuous_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.syncedPosition_ = t->position();
  rb.syncedRotation_ = t->rotation();
  rb.stepStartPosition_ = ToGlm(def.position);
  rb.stepStartAngle_ = def.angle;
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);

  const auto& components = rb.gameObject()->components();
  for (size_t i = 0; i < components.size(); ++i) {
    auto* c = dynamic_cast<Collider2D*>(components[i].get());
    if (c && c->fixture_ && !c->rigidbody_) Reattach(*c, &rb);
  }
  rb.RefreshMass();
  if (rb.pendingForce_ != glm::vec2(0.0f)) {
    rb.AddForce(rb.pendingForce_, ForceMode2D::Force);
    rb.pendingForce_ = glm::vec2(0.0f);
  }
}

void PhysicsSystem::RemoveBody(Rigidbody2D& rb) {
  rb.velocity_ = ToGlm(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = glm::degrees(rb.body_->GetAngularVelocity());
  const auto& components = rb.gameObject()->components();
  for (size_t i = 0; i < components.size(); ++i) {
    auto* c = dynamic_cast<Collider2D*>(components[i].get());
    if (!c || c->rigidbody_ != &rb) continue;
    if (c->isActiveAndEnabled()) {
      Reattach(*c, nullptr);
    } else {
      // Its own OnDisable follows in this same change and ends its contacts.
      DropFixture(*c);
      c->rigidbody_ = nullptr;
    }
  }
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  bodies_[rb.slot_] = bodies_.back();
  bodies_[rb.slot_]->slot_ = rb.slot_;
  bodies_.pop_back();
}

void PhysicsSystem::OnBodyTypeChanged(Rigidbody2D& rb) {
  // Box2D drops a body's contacts when its type changes.
  for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) triggers_->Unconfirm(ColliderOf(f), step_ + 1);
}

void PhysicsSystem::Reattach(Collider2D& c, Rigidbody2D* rb) {
  DropFixture(c);
  c.rigidbody_ = rb;
  BuildFixture(c);
  triggers_->Unconfirm(&c, step_ + 1);
}

// ---- fixtures ------------------------------------------------------------------------------

void PhysicsSystem::BuildFixture(Collider2D& c) {
  const Transform* t = c.transform();
  c.builtShape_ = CurrentShape(c);
  c.builtTrigger_ = c.isTrigger;
  if (c.rigidbody_) {
    c.body_ = c.rigidbody_->body_;
    c.ownsBody_ = false;
  } else {
    // Box2D reports no contact between two bodies of which neither is dynamic; a follower
    // is therefore dynamic, without gravity, and placed from its transform each step.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0.0f;
    def.fixedRotation = true;
    if (Finite(t->position())) c.placedPosition_ = t->position();
    c.placedRotation_ = t->rotation();
    def.position = ToB2(glm::vec2(c.placedPosition_));
    def.angle = PlanarAngle(c.placedRotation_);
    c.body_ = world_->CreateBody(&def);
    c.ownsBody_ = true;
    // Tied to one anchor, every follower joins one island: Box2D reads its clock several times
    // per island, which for a crowd of lone followers was a quarter of the frame. The tie
    // pulls with no force; it is the cheapest of Box2D's joints to solve, and a follower never
    // turns, so the spin damping it applies to its body never acts.
    b2MouseJointDef tie;
    tie.bodyA = anchor_;
    tie.bodyB = c.body_;
    tie.target = def.position;
    tie.maxForce = 0.0f;
    tie.stiffness = 0.0f;
    tie.damping = 0.0f;
    world_->CreateJoint(&tie);
  }

  b2PolygonShape box;
  b2CircleShape circle;
  b2FixtureDef def;
  if (c.builtShape_.kind == ColliderShape::Kind::Box) {
    box.SetAsBox(c.builtShape_.halfExtents.x, c.builtShape_.halfExtents.y, ToB2(c.builtShape_.center), 0.0f);
    def.shape = &box;
  } else {
    circle.m_p = ToB2(c.builtShape_.center);
    circle.m_radius = c.builtShape_.radius;
    def.shape = &circle;
  }
  def.isSensor = c.isTrigger;
  def.density = 1.0f;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  c.fixture_ = c.body_->CreateFixture(&def);
  if (c.rigidbody_) c.rigidbody_->RefreshMass();
}

void PhysicsSystem::DropFixture(Collider2D& c) {
  if (!c.fixture_) return;
  if (c.ownsBody_) {
    world_->DestroyBody(c.body_);
  } else {
    c.body_->DestroyFixture(c.fixture_);
    if (c.rigidbody_) c.rigidbody_->RefreshMass();
  }
  c.fixture_ = nullptr;
  c.body_ = nullptr;
  c.ownsBody_ = false;
}

// ---- queries -------------------------------------------------------------------------------

Collider2D* PhysicsSystem::OverlapCircle(glm::vec2 point, float radius) {
  b2CircleShape circle;
  circle.m_p = ToB2(point);
  circle.m_radius = std::max(radius, kMinHalfExtent);
  b2Transform identity;
  identity.SetIdentity();
  b2AABB box;
  circle.ComputeAABB(&box, identity, 0);
  Collider2D* oldest = nullptr;
  for (b2Fixture* f : query_->Run(*world_, box)) {
    Collider2D* c = ColliderOf(f);
    if (!c->isActiveAndEnabled()) continue;
    if (oldest && oldest->joinOrder() < c->joinOrder()) continue;
    if (b2TestOverlap(f->GetShape(), 0, &circle, 0, f->GetBody()->GetTransform(), identity)) oldest = c;
  }
  return oldest;
}

RaycastHit2D PhysicsSystem::Raycast(glm::vec2 origin, glm::vec2 direction, float distance) {
  float length = std::min(distance, kMaxRayLength);
  if (!(length > 0.0f) || glm::dot(direction, direction) == 0.0f) return {};
  glm::vec2 end = origin + glm::normalize(direction) * length;
  ClosestRayHit closest(length);
  world_->RayCast(&closest, ToB2(origin), ToB2(end));
  return closest.hit();
}
