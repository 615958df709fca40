#pragma once

#include <box2d/b2_world_callbacks.h>

#include "platform/physics/RaycastHit2D.h"

// Keeps the nearest collider in the world that a Box2D ray cast reports.
class ClosestRayHit : public b2RayCastCallback {
 public:
  explicit ClosestRayHit(float length) : length_(length) {}

  const RaycastHit2D& hit() const { return hit_; }

  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

 private:
  float length_;
  RaycastHit2D hit_;
};
