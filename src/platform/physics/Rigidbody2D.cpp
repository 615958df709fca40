/*
 * Keeps a body's settings in plain fields and, while a Box2D body exists, hands each change on to
 * it, so setters work before and after the body is created. Enabling has the physics system add
 * the body, and disabling has it removed. Mass, body type and frozen rotation all end in
 * RefreshMass, which puts the chosen mass back on the body and works out the distance used to
 * decide on sweeps.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/box2d.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/Box2DMath.h"
#include "platform/physics/PhysicsSystem.h"

using Box2DMath::ToB2;
using Box2DMath::ToGlm;

namespace {
// Keeps the mass above zero, since AddForce divides by it before a body exists.
constexpr float kMinMass = 1e-4f;
// Rotational inertia per kilogram of a body without colliders: that of a unit square.
constexpr float kBareInertiaPerMass = 1.0f / 6.0f;

// A NaN reaching Box2D spreads to every body it touches; such a push is dropped.
bool Finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type_ == type) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(type == RigidbodyType2D::Kinematic ? b2_kinematicBody : b2_dynamicBody);
  // SetType makes Box2D recompute the mass from the fixtures, so the chosen mass has to be put
  // back; SetFixedRotation does the same.
  RefreshMass();
  system_->OnBodyTypeChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetMass(float mass) {
  mass_ = std::max(mass, kMinMass);
  RefreshMass();
}

glm::vec2 Rigidbody2D::velocity() const { return body_ ? ToGlm(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
  if (!Finite(velocity)) return;
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::AddForce(glm::vec2 force, ForceMode2D mode) {
  if (type_ == RigidbodyType2D::Kinematic || !Finite(force)) return;
  if (body_) {
    if (mode == ForceMode2D::Impulse) {
      body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
      body_->ApplyForceToCenter(ToB2(force), true);
    }
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    // Without a body an impulse becomes velocity at once: 6 newton-seconds on 2 kg add 3 units per
    // second. A force needs a step to act over, so it is summed instead.
    velocity_ += force / mass_;
  } else {
    pendingForce_ += force;
  }
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  RefreshMass();
}

void Rigidbody2D::SetContinuous(bool continuous) {
  continuous_ = continuous;
  if (body_) body_->SetBullet(continuous);
}

glm::vec2 Rigidbody2D::position() const {
  return body_ ? ToGlm(body_->GetPosition()) : glm::vec2(transform()->position());
}

void Rigidbody2D::OnEnable() {
  system_ = PhysicsSystem::Find();
  if (!system_) {
    PhysicsSystem::WarnMissing(gameObject()->name);
    return;
  }
  system_->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
  // system_ is null when OnEnable found no physics system; body_ is null then too, which guards
  // the call.
  if (body_) system_->RemoveBody(*this);
}

void Rigidbody2D::RefreshMass() {
  if (!body_) return;
  // The sweep distance is half the thinnest side of any fixture: circles of radius 0.5 and 0.2
  // give 0.4, so 0.2. It comes before the kinematic return because those bodies need it too.
  float smallest = std::numeric_limits<float>::max();
  b2Transform identity;
  identity.SetIdentity();
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, identity, 0);
    b2Vec2 extent = box.upperBound - box.lowerBound;
    smallest = std::min({smallest, extent.x, extent.y});
  }
  sweepDistance_ = body_->GetFixtureList() ? 0.5f * smallest : 0.0f;

  if (type_ == RigidbodyType2D::Kinematic) return;  // Box2D gives kinematic bodies no mass
  // Brings back the mass data of the fixtures, so that the scaling below does not start from
  // values set by an earlier call.
  body_->ResetMassData();
  b2MassData fromShapes;
  body_->GetMassData(&fromShapes);
  b2MassData data;
  data.mass = mass_;
  if (body_->GetFixtureList() && fromShapes.mass > 0.0f) {
    data.center = fromShapes.center;
    // Inertia grows in proportion to mass: shapes of 4 kg with inertia 2, set to 2 kg, get 1.
    data.I = fromShapes.I * (mass_ / fromShapes.mass);
  } else {
    data.center.SetZero();
    data.I = mass_ * kBareInertiaPerMass;
  }
  body_->SetMassData(&data);
}
