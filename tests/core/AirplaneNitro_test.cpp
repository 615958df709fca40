// Every nitro boost ends everything it started, its own held shake included, even when two
// overlap or the airplane is switched off in the middle of one (a death mid-boost, then a
// revive).
#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Game.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/shake/CameraShaker.h"
#include "support/RunTest.h"

namespace {

constexpr float kFadeOut = 0.3f;

class AirplaneNitroTest : public RunTest {
 protected:
  void BuildBoostableRun() {
    BuildRun([this] {
      plane->nitroShake.magnitude = 1.0f;
      plane->nitroShake.fadeInTime = 0.1f;
      plane->nitroShake.fadeOutTime = kFadeOut;
      plane->nitroShake.oneShot = false;
      GameObject* wave = GameObject::Create("SonicWave", plane->transform());
      plane->sonicWave = wave;
      plane->speedLines = GameObject::Create("SpeedLines")->AddComponent<ParticleSystem>();
    });
  }
  void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
  void ExpectBoostOver() {
    EXPECT_FALSE(game->nitro);
    EXPECT_FALSE(plane->invinsible);
    EXPECT_FALSE(plane->sonicWave->activeSelf());
    EXPECT_FALSE(plane->speedLines->emissionEnabled);
  }
};

// The first boost used to lose its handle to the second and shake the camera for good.
TEST_F(AirplaneNitroTest, TwoOverlappingBoostsEachStopTheShakeTheyStarted) {
  BuildBoostableRun();
  plane->Powerup(2, 2.0f);
  Seconds(0.5f);
  plane->Powerup(2, 4.0f);
  EXPECT_EQ(shaker->shakeCount(), 2);

  Seconds(1.5f + kFadeOut + 0.1f);  // the first boost is over and its shake has faded
  EXPECT_EQ(shaker->shakeCount(), 1) << "the second boost's shake holds while it runs";
  EXPECT_TRUE(plane->shakeInst.isRunning()) << "shakeInst names the latest boost's shake";

  Seconds(2.5f + kFadeOut);
  EXPECT_EQ(shaker->shakeCount(), 0);
  EXPECT_EQ(shaker->positionOffset(), glm::vec3(0.0f));
  ExpectBoostOver();
}

TEST_F(AirplaneNitroTest, SwitchingTheAirplaneOffMidBoostEndsTheBoostAndARevivedRunIsNotStuckInIt) {
  for (float at : {0.5f, 2.0f}) {  // while speeding up, and while holding the speed
    BuildBoostableRun();
    plane->Powerup(2, 3.0f);
    plane->Powerup(2, 3.0f);
    Seconds(at);
    ASSERT_TRUE(game->nitro);
    plane->gameObject()->SetActive(false);
    ExpectBoostOver();
    Seconds(kFadeOut + 0.1f);
    EXPECT_EQ(shaker->shakeCount(), 0) << "both held shakes faded out, at " << at;

    plane->gameObject()->SetActive(true);
    Seconds(4.0f);
    ExpectBoostOver();
    EXPECT_FLOAT_EQ(game->speed, 5.0f) << "the scroll speed eased back, at " << at;
    EXPECT_EQ(shaker->shakeCount(), 0);
  }
}

}  // namespace
