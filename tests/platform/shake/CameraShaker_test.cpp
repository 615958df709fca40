/*
 * Checks the shake code at two depths: single shakes advanced by hand to exact times, and whole
 * shakers run frame by frame in a headless engine. The direct tests read state and level straight
 * after each step. The engine tests start shakes through a shaker, let the runner pass time, then
 * read the offsets left on the camera and whether the handles still count as running. Fade lengths
 * are short, so each run can stop just before or just after a shake should end.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Time.h"
#include "platform/shake/CameraShaker.h"

namespace {

// Both influences leave some axes at zero: position moves in x and y alone and rotation about z
// alone, which is why the tests look at shakeRotation.z.
CameraShakePreset Preset(bool oneShot, float fadeIn, float fadeOut) {
  CameraShakePreset p;
  p.magnitude = 3.0f;
  p.roughness = 8.0f;
  p.fadeInTime = fadeIn;
  p.fadeOutTime = fadeOut;
  p.positionInfluence = {0.5f, 0.5f, 0.0f};
  p.rotationInfluence = {0.0f, 0.0f, 2.0f};
  p.oneShot = oneShot;
  return p;
}

// Puts the camera back every frame, after the shaker has run, as the game's camera does.
class PinCamera : public Component {
 public:
  // Overwrites the transform each frame, so a shake stored in the transform would be lost here.
  // The offset has to travel separately and be added when drawing.
  void LateUpdate() override { transform()->SetPosition({0, 0, -10}); }
};

class CameraShakeTest : public testing::Test {
 protected:
  // Each call overwrites the camera member, so with several shakers it points at the newest one's
  // camera.
  CameraShaker* MakeShaker(const char* name = "Main Camera") {
    GameObject* object = GameObject::Create(name);
    camera = object->AddComponent<Camera>();
    return object->AddComponent<CameraShaker>();
  }

  // Must stay above runner, which takes a reference to it: members are built in this order and
  // destroyed in reverse.
  Engine engine;
  HeadlessRunner runner{engine};
  Camera* camera = nullptr;
};

TEST(CameraShakeInstance, OneShotFadesInThenOutByItself) {
  CameraShakeInstance shake(Preset(true, 0.2f, 0.5f), 1.0f, 0.0);
  struct Step {
    double at;
    CameraShakeInstance::State state;
    float level;
  };
  // Times must rise, because one instance is advanced through all the rows. Fade-in ends at 0.2
  // and fade-out at 0.7, so at 0.6 the level is 1 - 0.4 / 0.5 = 0.2.
  const Step steps[] = {
      {0.0, CameraShakeInstance::State::FadingIn, 0.0f},   {0.1, CameraShakeInstance::State::FadingIn, 0.5f},
      {0.45, CameraShakeInstance::State::FadingOut, 0.5f},  // the step over 0.2 carried into the fade-out
      {0.6, CameraShakeInstance::State::FadingOut, 0.2f},  {0.75, CameraShakeInstance::State::Stopped, 0.0f},
      {5.0, CameraShakeInstance::State::Stopped, 0.0f},
  };
  for (const Step& s : steps) {
    shake.AdvanceTo(s.at);
    EXPECT_EQ(shake.state(), s.state) << "at " << s.at;
    EXPECT_NEAR(shake.level(), s.level, 1e-5f) << "at " << s.at;
  }
  EXPECT_EQ(shake.positionOffset(), glm::vec3(0.0f));
}

TEST(CameraShakeInstance, HeldShakeWaitsForItsFadeOutFromWhereItIs) {
  CameraShakeInstance held(Preset(false, 0.1f, 0.5f), 1.0f, 0.0);
  // One huge step passes the 0.1 s fade-in and must come to rest at full strength, since a shake
  // that isn't one-shot doesn't begin its own fade-out.
  held.AdvanceTo(30.0);
  EXPECT_EQ(held.state(), CameraShakeInstance::State::Holding);
  EXPECT_EQ(held.level(), 1.0f);

  // Stopped half way in: it fades from half strength over the time asked for.
  CameraShakeInstance early(Preset(false, 0.2f, 0.5f), 1.0f, 0.0);
  early.AdvanceTo(0.1);
  // The level is 0.5 here and the fade runs from 0.1 to 0.5, so at 0.3 half of it is left: 0.25.
  // Being stopped at 0.55 also shows that 0.4 replaced the preset's 0.5, which would have lasted
  // until 0.6.
  early.StartFadeOut(0.4f);
  early.AdvanceTo(0.3);
  EXPECT_NEAR(early.level(), 0.25f, 1e-5f);
  early.AdvanceTo(0.55);
  EXPECT_TRUE(early.stopped());

  CameraShakeInstance cut(Preset(false, 0.0f, 0.5f), 1.0f, 0.0);
  EXPECT_EQ(cut.level(), 1.0f);  // no fade-in: full strength at once
  // A zero-length fade-out ends the shake inside this call, with no further AdvanceTo.
  cut.StartFadeOut(0.0f);
  EXPECT_TRUE(cut.stopped());
}

TEST_F(CameraShakeTest, NothingRunningLeavesNoOffset) {
  CameraShaker* shaker = MakeShaker();
  // A leftover value is planted so that the zeros below must have been written by the shaker
  // rather than being defaults.
  camera->shakePosition = {1, 2, 3};
  runner.Step(3);
  EXPECT_EQ(camera->shakePosition, glm::vec3(0.0f));
  EXPECT_EQ(camera->shakeRotation, glm::vec3(0.0f));
  EXPECT_EQ(shaker->shakeCount(), 0);
  EXPECT_EQ(CameraShaker::instance.get(), shaker);
}

TEST_F(CameraShakeTest, AHandleLivesUntilItsShakeHasFadedOut) {
  CameraShaker* shaker = MakeShaker();
  shaker->gameObject()->AddComponent<PinCamera>();  // runs after the shaker
  // Its fades add up to 0.4 s, so it is still fading at the 0.2 s check and gone at the 0.5 s one.
  CameraShakeHandle once = shaker->ShakeOnce(3.0f, 8.0f, 0.1f, 0.3f);
  CameraShakeHandle held = shaker->Shake(Preset(false, 0.1f, 0.5f));
  EXPECT_TRUE(once && held);

  runner.RunFor(0.2);
  EXPECT_NE(camera->shakePosition, glm::vec3(0.0f));
  EXPECT_NE(camera->shakeRotation.z, 0.0f);
  // Drawing applies the offset on top of wherever the camera was put.
  EXPECT_EQ(camera->transform()->position(), glm::vec3(0, 0, -10));
  EXPECT_EQ(camera->drawPosition(), glm::vec3(0, 0, -10) + camera->shakePosition);

  runner.RunFor(0.3);  // the one-shot has ended by itself, the held one runs on
  EXPECT_FALSE(once);
  EXPECT_TRUE(held);
  EXPECT_EQ(shaker->shakeCount(), 1);
  runner.RunFor(2.0);
  EXPECT_TRUE(held);

  // The 0.25 s fade is bracketed: the handle is still true after 0.2 s and false after 0.3 s.
  held.StartFadeOut(0.25f);
  runner.RunFor(0.2);
  EXPECT_TRUE(held);
  runner.RunFor(0.1);
  EXPECT_FALSE(held);
  EXPECT_EQ(shaker->shakeCount(), 0);
  EXPECT_EQ(camera->shakePosition, glm::vec3(0.0f));
  held.StartFadeOut(0.25f);  // a finished handle is harmless
}

TEST_F(CameraShakeTest, ShakeAllReachesEveryEnabledShakerAndOneFadeOutStopsThemAll) {
  CameraShaker* first = MakeShaker("first");
  // Saved now because the next MakeShaker call replaces camera.
  Camera* firstCamera = camera;
  CameraShaker* second = MakeShaker("second");
  CameraShaker* off = MakeShaker("off");
  off->SetEnabled(false);

  // The single handle stands for the shakes on both enabled shakers, so one StartFadeOut ends the
  // two together.
  CameraShakeHandle nitro = CameraShaker::ShakeAll(Preset(false, 0.1f, 0.4f));
  EXPECT_EQ(first->shakeCount(), 1);
  EXPECT_EQ(second->shakeCount(), 1);
  EXPECT_EQ(off->shakeCount(), 0);
  runner.RunFor(0.5);
  EXPECT_NE(firstCamera->shakePosition, glm::vec3(0.0f));

  nitro.StartFadeOut(0.4f);
  runner.RunFor(0.45);
  EXPECT_FALSE(nitro);
  EXPECT_EQ(first->shakeCount() + second->shakeCount(), 0);
}

TEST_F(CameraShakeTest, APausedGameFreezesTheShake) {
  CameraShaker* shaker = MakeShaker();
  shaker->ShakeOnce(3.0f, 8.0f, 0.1f, 0.5f);
  runner.RunFor(0.2);
  glm::vec3 frozen = camera->shakePosition;
  Time::SetTimeScale(0.0f);
  // Unpaused, the shake would end 0.6 s after its start, so surviving these 2 s shows that it
  // follows scaled time. Once the scale is back, 0.5 s more brings it to 0.7 s and past its end.
  runner.RunFor(2.0);
  EXPECT_EQ(camera->shakePosition, frozen);
  EXPECT_EQ(shaker->shakeCount(), 1);
  Time::SetTimeScale(1.0f);
  runner.RunFor(0.5);
  EXPECT_EQ(shaker->shakeCount(), 0);
}

TEST_F(CameraShakeTest, DisablingTheShakerClearsTheCameraOffset) {
  CameraShaker* shaker = MakeShaker();
  shaker->Shake(Preset(false, 0.0f, 0.5f));
  runner.RunFor(0.2);
  ASSERT_NE(camera->shakePosition, glm::vec3(0.0f));
  // No frame runs between this call and the check, so the offset has to be cleared while
  // disabling.
  shaker->SetEnabled(false);
  EXPECT_EQ(camera->shakePosition, glm::vec3(0.0f));
}

// The offsets of a one-shot and a held shake faded out half way, sampled every 0.1 s.
std::vector<glm::vec3> Samples(double frameTime) {
  // Every call gets its own engine and shaker, so the two frame rates start from equal conditions.
  Engine engine;
  HeadlessRunner runner(engine, frameTime);
  GameObject* object = GameObject::Create("Main Camera");
  Camera* camera = object->AddComponent<Camera>();
  CameraShaker* shaker = object->AddComponent<CameraShaker>();
  shaker->ShakeOnce(2.0f, 12.0f, 0.15f, 0.6f);
  CameraShakeHandle held = shaker->Shake(Preset(false, 0.3f, 0.5f));
  std::vector<glm::vec3> samples;
  for (int i = 1; i <= 12; ++i) {
    // 0.1 s is 3 frames at 30 per second and 12 at 120, so samples fall on frame boundaries at
    // both rates.
    runner.RunFor(0.1);
    // The fade-out starts at 0.6 s and ends at 1.0 s, after the one-shot's end at 0.75 s, so the
    // samples cover both shakes, one alone, and rest.
    if (i == 6) held.StartFadeOut(0.4f);
    samples.push_back(camera->shakePosition + camera->shakeRotation);
  }
  return samples;
}

TEST(CameraShakeFrameRate, TheSameShakeGivesTheSameOffsetAt30And120FramesPerSecond) {
  std::vector<glm::vec3> slow = Samples(1.0 / 30.0);
  std::vector<glm::vec3> fast = Samples(1.0 / 120.0);
  ASSERT_EQ(slow.size(), fast.size());
  bool moved = false;
  for (size_t i = 0; i < slow.size(); ++i) {
    EXPECT_NEAR(slow[i].x, fast[i].x, 1e-4f) << "sample " << i;
    EXPECT_NEAR(slow[i].y, fast[i].y, 1e-4f) << "sample " << i;
    EXPECT_NEAR(slow[i].z, fast[i].z, 1e-4f) << "sample " << i;
    // Guards against an empty success: two runs without any shake would match perfectly.
    moved = moved || glm::length(slow[i]) > 0.01f;
  }
  EXPECT_TRUE(moved);
}

}  // namespace
