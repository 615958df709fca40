#include <cmath>

#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Game.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "support/RunTest.h"

namespace {

// The screen's corners are at ±9.6, ±5.4; the airplane flies 2 units right of the left edge.
constexpr float kRestX = 2.0f - 9.6f;

class AirplaneFlightTest : public RunTest {};

TEST_F(AirplaneFlightTest, TheAirplaneNeverLeavesTheScreenVertically) {
  struct Case {
    float pointerY;  // screen pixels
    float y;         // where the airplane settles
  };
  for (Case c : {Case{2000.0f, 5.4f}, Case{1080.0f, 5.4f}, Case{-1500.0f, -5.4f}, Case{640.0f, 1.0f}}) {
    // A follow factor of 1 takes the airplane to the pointer's height in one frame.
    BuildRun([this] { plane->defaultMoveSpeed = 60.0f; });
    input().MoveTo(glm::vec2(1200.0f, c.pointerY));
    Step(3);
    glm::vec3 p = plane->transform()->position();
    EXPECT_NEAR(p.y, c.y, 1e-4f) << "pointer at " << c.pointerY;
    EXPECT_NEAR(p.x, kRestX, 1e-4f) << "pointer at " << c.pointerY;
    EXPECT_NEAR(plane->y, c.y, 1e-4f);
  }
}

TEST_F(AirplaneFlightTest, AtAnyTimeScaleButOneTheAirplaneFreezesAndTheStreakDisplayIsToldExit) {
  for (float scale : {0.5f, 0.0f, 2.0f}) {
    BuildRun();
    glm::vec3 before = plane->transform()->position();
    Time::SetTimeScale(scale);
    input().MoveTo(glm::vec2(960.0f, 1000.0f));
    Hold(30);
    EXPECT_EQ(plane->transform()->position(), before) << "time scale " << scale;
    EXPECT_EQ(Shots(), 0) << "time scale " << scale;
    EXPECT_EQ(streakAnimator->currentStateName(), "Exit") << "time scale " << scale;

    // Back at 1 the same input moves and fires.
    Time::SetTimeScale(1.0f);
    Hold(2);
    EXPECT_GT(plane->transform()->position().y, before.y);
    EXPECT_EQ(Shots(), 1);
  }
}

TEST_F(AirplaneFlightTest, RecoilEasesBackByOnePercentOfTheOffsetEachFrame) {
  BuildRun();
  Hold(1);
  ASSERT_EQ(Shots(), 1);
  EXPECT_FLOAT_EQ(plane->lerpX, -1.0f);  // the pistol's shootBackForce
  input().Release();
  for (int frame = 1; frame <= 120; ++frame) {
    Step();
    float expected = -std::pow(0.99f, static_cast<float>(frame));
    ASSERT_NEAR(plane->lerpX, expected, 1e-4f) << "frame " << frame;
    ASSERT_NEAR(plane->transform()->position().x, kRestX + expected, 1e-4f) << "frame " << frame;
  }
}

// Counts frames until the boost is over; the acceleration alone takes about a second.
TEST_F(AirplaneFlightTest, NitroAcceleratesForAboutASecondThenHoldsForTheRest) {
  struct Case {
    float forhowMuch;
    float lasts;  // seconds
  };
  for (Case c : {Case{0.5f, 1.0f}, Case{3.0f, 3.0f}}) {
    BuildRun();
    ASSERT_FLOAT_EQ(game->speed, 5.0f);
    plane->Powerup(2, c.forhowMuch);
    EXPECT_TRUE(game->nitro);
    EXPECT_TRUE(plane->invinsible);
    int frames = 0;
    float speedAfterOneSecond = 0.0f;
    while (game->nitro && frames < 600) {
      Step();
      ++frames;
      if (frames == 58) speedAfterOneSecond = game->speed;
      if (game->nitro) {
        ASSERT_TRUE(plane->invinsible) << "frame " << frames;
      }
    }
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, c.lasts, 2.5f / 60.0f) << "for " << c.forhowMuch;
    // Eased toward the speed before the boost plus 20 by an eighth per frame.
    EXPECT_NEAR(speedAfterOneSecond, 25.0f, 0.01f);
    EXPECT_FALSE(plane->invinsible);
    Step();
    EXPECT_FLOAT_EQ(game->speed, 5.0f);  // no spawner: the controller sets 5 again
  }
}

}  // namespace
