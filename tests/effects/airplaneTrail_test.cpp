// The trail: points spaced behind the object along the chosen axis, each easing after the one
// before as it stands this frame; with no usable axis they all gather on the object.
#include <gtest/gtest.h>

#include "effects/airplaneTrail.h"
#include "platform/engine/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "support/EngineTest.h"

namespace {

class airplaneTrailTest : public EngineTest {
 protected:
  airplaneTrail* Add(int direction) {
    GameObject* o = GameObject::Create("Plane");
    o->transform()->SetPosition(glm::vec3(1.0f, 2.0f, 0.0f));
    line = o->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    auto* t = o->AddComponent<airplaneTrail>();
    t->trailResolution = 5;
    t->offset = 0.5f;
    t->lagTime = 0.05f;
    t->localDirectionToUse = static_cast<LocalDirections>(direction);
    return t;
  }
  LineRenderer* line = nullptr;
};

TEST_F(airplaneTrailTest, PointsSitBehindAlongTheAxisAndFollowAMoveInOrder) {
  airplaneTrail* t = Add(YAxis);
  Step();
  ASSERT_EQ(line->positionCount(), 5);
  EXPECT_TRUE(line->useWorldSpace);
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(line->GetPosition(i).x, 1.0f, 1e-4f);
    EXPECT_NEAR(line->GetPosition(i).y, 2.0f + 0.5f * static_cast<float>(i), 1e-4f) << "point " << i;
  }
  const glm::vec3* before = t->lineSegmentPositions.data();

  t->transform()->SetPosition(glm::vec3(4.0f, 2.0f, 0.0f));
  Step();
  EXPECT_EQ(line->GetPosition(0), glm::vec3(4.0f, 2.0f, 0.0f));
  // Each point has moved toward the move, less the further down the line it is.
  for (int i = 1; i < 5; ++i) {
    EXPECT_GT(line->GetPosition(i).x, 1.0f) << "point " << i << " reacts in the same frame";
    EXPECT_LT(line->GetPosition(i).x, line->GetPosition(i - 1).x) << "point " << i;
  }
  EXPECT_EQ(t->lineSegmentPositions.data(), before) << "the arrays are kept, not made again";
}

TEST_F(airplaneTrailTest, AnAxisOutsideTheThreeGathersEveryPointOnTheObject) {
  Add(7);
  Step(120);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(glm::length(line->GetPosition(i) - glm::vec3(1, 2, 0)), 0.0f, 1e-3f) << i;
}

}  // namespace
