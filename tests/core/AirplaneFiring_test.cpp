#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Game.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "support/RunTest.h"

namespace {

// Guns of the fixture: the pistol waits 0.3 s between shots; the minigun 0.1 s, holds 30
// shots and refills 10 a second. At 60 frames a second 0.3 s is 18 frames.
class FiringTest : public RunTest {
 protected:
  void BuildWith(const char* gun, const std::function<void()>& configure = {}) {
    Settings::SetString("EquippedGun", gun);
    BuildRun(configure);
  }

  // Runs `frames` frames with the pointer held where `held(frame)` says; returns the frames
  // (counted from 0) in which a bullet was fired.
  std::vector<int> Run(int frames, const std::function<bool(int)>& held) {
    std::vector<int> fired;
    for (int i = 0; i < frames; ++i) {
      if (held(i)) {
        input().Press();
      } else {
        input().Release();
      }
      int before = Shots();
      Step();
      for (int n = before; n < Shots(); ++n) fired.push_back(i);
    }
    return fired;
  }

  static std::vector<int> Gaps(const std::vector<int>& frames) {
    std::vector<int> gaps;
    for (size_t i = 1; i < frames.size(); ++i) gaps.push_back(frames[i] - frames[i - 1]);
    return gaps;
  }
};

TEST_F(FiringTest, ANormalGunFiresOnceEveryReloadWhetherHeldOrTapped) {
  struct Case {
    const char* name;
    std::function<bool(int)> held;
  };
  const Case cases[] = {
      {"held", [](int) { return true; }},
      {"tapped every third frame", [](int f) { return f % 3 == 0; }},
      {"tapped every other frame", [](int f) { return f % 2 == 0; }},
  };
  for (const Case& c : cases) {
    BuildWith("Pistol");
    ASSERT_FLOAT_EQ(plane->reload, 0.3f);
    std::vector<int> fired = Run(180, c.held);
    ASSERT_FALSE(fired.empty()) << c.name;
    EXPECT_EQ(fired.front(), 0) << c.name;
    EXPECT_LE(fired.size(), 10u) << c.name;
    EXPECT_GE(fired.size(), 8u) << c.name;
    // The wait ends after the frame's updates, so the next shot comes in the frame after.
    for (int gap : Gaps(fired)) {
      EXPECT_GE(gap, 18) << c.name;
      if (c.name == std::string("held")) {
        EXPECT_EQ(gap, 19) << c.name;
      }
    }
  }
}

TEST_F(FiringTest, AMinigunReleasedDuringItsWindUpFiresNothingAndBlocksForTheWindDown) {
  BuildWith("Minigun");
  Hold(30);  // half the wind-up
  EXPECT_EQ(Shots(), 0);
  EXPECT_TRUE(Playing(plane->miniGun.windUp));
  LetGo(1);
  EXPECT_TRUE(Playing(plane->miniGun.windDown));
  EXPECT_FALSE(plane->minigunCanWindDown);

  // Held again at once: nothing for the 1.4 s of the wind-down, then a fresh 1 s wind-up.
  std::vector<int> fired = Run(200, [](int) { return true; });
  ASSERT_FALSE(fired.empty());
  float firstShot = static_cast<float>(fired.front() + 1) / 60.0f;
  EXPECT_NEAR(firstShot, 2.4f, 3.0f / 60.0f);
}

TEST_F(FiringTest, AnEmptyMinigunHeldFiresWhatItHasAndWindsDown) {
  struct Case {
    const char* name;
    bool cold;           // emptied before the hold rather than by firing
    int firstTwoSeconds;  // shots fired in the first 2 s of the hold
    int sixSeconds;       // ... and in 6 s
  };
  // Winded, it winds down as soon as the last shot is gone. Cold and empty, it fires one
  // shot at 0 (taking it to −1) at the end of its wind-up, and winds down; so a minigun
  // emptied by firing and still held fires that one shot more, after its wind-down and a
  // new wind-up, and then nothing.
  for (Case c : {Case{"emptied by firing", false, 5, 6}, Case{"empty and cold", true, 1, 1}}) {
    BuildWith("Minigun", [this] { plane->miniGun.maxShots = 5.0f; });
    if (c.cold) {
      plane->currentGun->shots = 0.0f;
      plane->minigunReload = 0.0f;
    }
    bool woundDown = false;
    int afterTwoSeconds = 0;
    input().Press();
    for (int frame = 1; frame <= 360; ++frame) {
      Step();
      if (Playing(plane->miniGun.windDown)) woundDown = true;
      if (frame == 120) afterTwoSeconds = Shots();
    }
    EXPECT_EQ(afterTwoSeconds, c.firstTwoSeconds) << c.name;
    EXPECT_EQ(Shots(), c.sixSeconds) << c.name;
    EXPECT_TRUE(woundDown) << c.name;
    EXPECT_FLOAT_EQ(plane->currentGun->shots, -1.0f) << c.name;
  }
}

TEST_F(FiringTest, TheMinigunRefillsAtItsRateWhileThePointerIsUp) {
  struct Case {
    int framesUp;
    float shots;
  };
  // 10 shots a second; whole shots to the nearest, never beyond the capacity of 30.
  for (Case c : {Case{30, 5.0f}, Case{6, 1.0f}, Case{1, 0.0f}, Case{120, 20.0f}, Case{600, 30.0f}}) {
    BuildWith("Minigun");
    plane->currentGun->shots = 0.0f;
    plane->minigunReload = 0.0f;
    LetGo(c.framesUp);
    EXPECT_FLOAT_EQ(plane->currentGun->shots, c.shots) << c.framesUp << " frames";
    // Holding stops the refill.
    float before = plane->currentGun->shots;
    Hold(10);
    EXPECT_FLOAT_EQ(plane->currentGun->shots, before) << c.framesUp << " frames";
  }
}

// A shot's wait or a wind-down still running when the airplane is put away at its death
// is cut short with it; after a revive the gun fires again.
TEST_F(FiringTest, AGunCutShortAtDeathFiresAgainAfterARevive) {
  struct Case {
    const char* gun;
    int holdFrames;  // then let go, and the airplane dies
  };
  // The cannon waits 1.1 s after a shot; the minigun winds down for 1.4 s.
  for (Case c : {Case{"Cannon", 1}, Case{"Minigun", 70}}) {
    BuildWith(c.gun);
    Hold(c.holdFrames);
    ASSERT_GE(Shots(), 1) << c.gun;
    LetGo(1);
    plane->health = 0.0f;
    Step(70);
    ASSERT_FALSE(plane->gameObject()->activeSelf()) << c.gun;
    game->ReviveAirplane();
    Step();
    std::vector<int> fired = Run(180, [](int) { return true; });
    EXPECT_FALSE(fired.empty()) << c.gun;
  }
}

}  // namespace
