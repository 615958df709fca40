// The small movers: the camera kept square, the sway, the bob, the follower and the holders.
#include <cmath>

#include <gtest/gtest.h>

#include "effects/Follow.h"
#include "effects/Shake.h"
#include "effects/childRotation.h"
#include "effects/mainCamera.h"
#include "effects/sinMove.h"
#include "effects/stayRotation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineTest.h"

namespace {

// Runs six small transform components on bare objects and compares the pose each one leaves with a
// worked-out value. At makes an object with no parent at a given position and z angle, and the
// component goes on only afterwards, because that pose is what the sway and the bob move around.
// Most tests then step whole frames, while the follower test calls FixedUpdate itself so that
// exactly one physics step counts.
class MotionTest : public EngineTest {
 protected:
  static GameObject* At(const char* name, glm::vec3 p, float z = 0.0f) {
    GameObject* o = GameObject::Create(name);
    o->transform()->SetPosition(p);
    o->transform()->SetEulerAngles(glm::vec3(0, 0, z));
    return o;
  }
  static float Z(GameObject* o) {
    float z = o->transform()->eulerAngles().z;
    // Angles above 180 become negative, so 350 reads as -10 and can be compared with the badge's
    // target.
    return z > 180.0f ? z - 360.0f : z;
  }
};

// Moved and turned by anything during the frame, the camera is square again after it.
TEST_F(MotionTest, TheCameraEndsEveryFrameAtDepthMinusTenUnrotated) {
  GameObject* cam = At("Camera", glm::vec3(1, 2, -10));
  cam->AddComponent<mainCamera>();
  cam->transform()->SetPosition(glm::vec3(1, 2, -3));
  cam->transform()->SetEulerAngles(glm::vec3(0, 0, 20));
  Step();
  // Only the depth and the angle are put back; x and y stay where they were moved.
  EXPECT_EQ(cam->transform()->position(), glm::vec3(1, 2, -10));
  EXPECT_NEAR(Z(cam), 0.0f, 1e-4f);
}

TEST_F(MotionTest, ASwayCirclesItsStartOnTheClockAndWithNoAmountSitsStill) {
  GameObject* still = At("Still", glm::vec3(3, 4, 5), 30.0f);
  auto* s0 = still->AddComponent<Shake>();
  s0->speed = 2.0f;
  GameObject* sway = At("Sway", glm::vec3(3, 4, 5), 30.0f);
  auto* s1 = sway->AddComponent<Shake>();
  s1->speed = 2.0f;
  s1->amount = 0.5f;
  s1->rotSpeed = 3.0f;
  s1->rotAmount = 10.0f;
  Step(20);
  // The start depth of 5 is not kept: even with no amount set, the object ends on z 0.
  EXPECT_EQ(still->transform()->position(), glm::vec3(3, 4, 0));
  EXPECT_NEAR(Z(still), 30.0f, 1e-3f);
  const float t = Time::time();
  glm::vec3 p = sway->transform()->position();
  EXPECT_NEAR(p.x, 3.0f + std::sin(t * 2.0f) * 0.5f, 1e-4f);
  EXPECT_NEAR(p.y, 4.0f + std::cos(t * 2.0f) * 0.5f, 1e-4f);
  EXPECT_EQ(p.z, 0.0f);
  EXPECT_NEAR(Z(sway), 30.0f + std::cos(t * 3.0f) * 10.0f, 1e-2f);
}

TEST_F(MotionTest, ABobWithNoIntensityStaysPutAndTurnsOnlyAboveATenthOfADegree) {
  struct Case {
    float rotateIntensity;
    bool turns;
  };
  // The threshold itself, 0.1, still counts as no turning.
  for (Case c : {Case{0.1f, false}, Case{30.0f, true}}) {
    GameObject* o = At("Bob", glm::vec3(2, -1, 4), 10.0f);
    o->transform()->SetLocalScale(glm::vec3(2, 3, 4));
    auto* bob = o->AddComponent<sinMove>();
    bob->intensityPos = 0.0f;
    bob->intensityScale = 0.5f;
    bob->rotateIntensity = c.rotateIntensity;
    Step(60);
    EXPECT_EQ(o->transform()->localPosition(), glm::vec3(2, -1, 0));
    glm::vec3 s = o->transform()->localScale();
    // Only x pulses, between its start 2 and 2 + 0.5; y keeps its 3, and z goes from 4 to 1.
    EXPECT_GE(s.x, 2.0f);
    EXPECT_LE(s.x, 2.5f);
    EXPECT_EQ(s.y, 3.0f);
    EXPECT_EQ(s.z, 1.0f);
    EXPECT_LT(bob->sinOffset, 0.0f) << "a drawn phase, negated";
    if (c.turns) {
      // Sixty frames are one second, which adds 30 degrees to the starting 10; the tolerance
      // covers one frame's 0.5.
      EXPECT_NEAR(Z(o), 10.0f + 30.0f, 0.6f);
    } else {
      // A turn of 0.1 degrees a second would show here, as it is far above the tolerance.
      EXPECT_NEAR(Z(o), 10.0f, 1e-3f);
    }
    o->SetActive(false);
  }
}

TEST_F(MotionTest, AFollowerTakesItsShareOfTheGapEachPhysicsStep) {
  GameObject* target = At("Target", glm::vec3(10, 0, 0));
  struct Case {
    float lerpSpeed;
    float after;  // x after one physics step from 0 toward 10 + 1
  };
  // The gap is 11, so a share of 0.25 gives 2.75; a share of 3 stops at the target instead of
  // overshooting to 33.
  for (Case c : {Case{1.0f, 11.0f}, Case{0.0f, 0.0f}, Case{0.25f, 2.75f}, Case{3.0f, 11.0f}}) {
    GameObject* o = At("Follower", glm::vec3(0, 0, 0));
    auto* f = o->AddComponent<Follow>();
    f->followObject = target;
    f->offset = glm::vec3(1, 0, 0);
    f->lerpSpeed = c.lerpSpeed;
    f->FixedUpdate();
    EXPECT_NEAR(o->transform()->position().x, c.after, 1e-4f) << c.lerpSpeed;
    o->SetActive(false);
  }
}

TEST_F(MotionTest, HoldersKeepAWorldAngleWhateverTheParentDoes) {
  GameObject* parent = At("Plane", glm::vec3(5, 5, 0), 45.0f);
  GameObject* label = GameObject::Create("Label", parent->transform());
  label->AddComponent<stayRotation>()->rotation = glm::vec3(0, 0, 5);
  GameObject* badge = GameObject::Create("Badge", parent->transform());
  auto* held = badge->AddComponent<childRotation>();
  held->rotation = glm::vec3(0, 0, -10);
  held->offset = glm::vec2(1, 2);
  Step();
  parent->transform()->SetEulerAngles(glm::vec3(0, 0, 120));
  Step();
  EXPECT_NEAR(Z(label), 5.0f, 1e-3f);
  EXPECT_NEAR(Z(badge), -10.0f, 1e-3f);
  // The offset is a local position, so unlike the angle it still swings round with the parent.
  EXPECT_EQ(badge->transform()->localPosition(), glm::vec3(1, 2, 0));
}

}  // namespace
