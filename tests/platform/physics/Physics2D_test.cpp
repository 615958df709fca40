/*
 * Checks ray and circle queries against two separate boxes on the x axis, a solid one at x = 2 and
 * a trigger at x = 4, which are stepped once before the first query.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics2D.h"
#include "PhysicsWorld.h"

namespace {

TEST(Queries, OverlapAndRaycastFindLiveCollidersOnly) {
  PhysicsWorld w;
  GameObject* near = w.Object("Near", {2.0f, 0.0f});
  w.Box(near, {1.0f, 1.0f}, false);
  GameObject* far = w.Object("Far", {4.0f, 0.0f});
  auto* farBox = w.Box(far, {1.0f, 1.0f}, true);
  w.Step();

  RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), near);
  EXPECT_NEAR(hit.distance, 1.5f, 0.02f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f)) << "too short";
  EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, {0.0f, 0.0f})) << "no direction";

  // The box spans x from 3.5 to 4.5 and the circle reaches back to 4.4, so they overlap although
  // the circle's centre lies outside.
  EXPECT_EQ(Physics2D::OverlapCircle({4.6f, 0.0f}, 0.2f), farBox);
  EXPECT_EQ(Physics2D::OverlapCircle({4.0f, 2.0f}, 0.2f), nullptr);

  Destroy(near);  // gone for queries at once, though removed only at the end of a frame
  EXPECT_EQ(Physics2D::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}).collider, farBox);
}

}  // namespace
