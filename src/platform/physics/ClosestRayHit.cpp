#include "platform/physics/ClosestRayHit.h"

#include <box2d/b2_fixture.h>

#include "platform/physics/Collider2D.h"

float ClosestRayHit::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) {
  auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
  if (!collider->isActiveAndEnabled()) return -1.0f;  // being destroyed: look past it
  hit_.collider = collider;
  hit_.point = {point.x, point.y};
  hit_.normal = {normal.x, normal.y};
  hit_.fraction = fraction;
  hit_.distance = fraction * length_;
  return fraction;  // only nearer hits from now on
}
