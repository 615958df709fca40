// The player's "reduce screen shake" level scales every shake as it starts: off, half, full.
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/shake/CameraShaker.h"
#include "platform/shake/ShakeStrength.h"

namespace {

class ShakeStrengthTest : public testing::Test {
 protected:
  // The source and the override are static and outlive the fixture, so both are cleared to keep
  // one test's choice out of the next.
  ~ShakeStrengthTest() override {
    ShakeStrength::SetSource({});
    ShakeStrength::SetOverride(std::nullopt);
  }
  // One shaker per level: each one's first shake takes the same stretch of noise.
  CameraShaker* MakeShaker(const char* name) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<Camera>();
    return object->AddComponent<CameraShaker>();
  }
  // The level is captured by value because the stored function is called after Choose has
  // returned.
  static void Choose(ShakeStrength::Level level) { ShakeStrength::SetSource([level] { return level; }); }

  Engine engine;
  HeadlessRunner runner{engine};
};

TEST_F(ShakeStrengthTest, EachShakeTakesTheLevelChosenWhenItStartsAndKeepsIt) {
  CameraShakePreset held;
  held.magnitude = 2.0f;
  held.fadeInTime = 0.1f;
  held.oneShot = false;
  CameraShaker* full = MakeShaker("full");
  CameraShaker* half = MakeShaker("half");
  CameraShaker* off = MakeShaker("off");
  EXPECT_FLOAT_EQ(ShakeStrength::Scale(), 1.0f) << "full unless chosen otherwise";
  // The order of calls matters from here: each Shake comes after the level it should take and
  // before the next Choose.
  full->Shake(held);
  Choose(ShakeStrength::Level::Half);
  half->Shake(held);
  Choose(ShakeStrength::Level::Off);
  CameraShakeHandle silent = off->Shake(held);

  runner.RunFor(0.4);
  const glm::vec3 f = full->positionOffset() + full->rotationOffset();
  // Without some movement here the half-strength comparison would pass on zeros.
  ASSERT_GT(glm::length(f), 0.01f) << "turning the level down later leaves a running shake as it was";
  const glm::vec3 h = half->positionOffset() + half->rotationOffset();
  // Compared axis by axis, which works because both shakers use equal noise: an x of 0.08 at full
  // must be 0.04 at half.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(h[i], 0.5f * f[i], 1e-5f) << "axis " << i;
  EXPECT_EQ(off->positionOffset() + off->rotationOffset(), glm::vec3(0.0f));

  // A silenced held shake is still a shake its owner can stop.
  EXPECT_TRUE(silent.isRunning());
  silent.StartFadeOut(0.2f);
  // Just longer than the 0.2 s fade, so the silent shake must have been removed by now.
  runner.RunFor(0.25);
  EXPECT_EQ(off->shakeCount(), 0);
}

TEST_F(ShakeStrengthTest, AnOverrideWinsOverTheSourceUntilCleared) {
  Choose(ShakeStrength::Level::Off);
  // The source still says Off, so 0.5 can come only from the override. Clearing it must give the
  // source's 0 again, not the default of 1.
  ShakeStrength::SetOverride(ShakeStrength::Level::Half);
  EXPECT_FLOAT_EQ(ShakeStrength::Scale(), 0.5f);
  ShakeStrength::SetOverride(std::nullopt);
  EXPECT_FLOAT_EQ(ShakeStrength::Scale(), 0.0f);
}

}  // namespace
