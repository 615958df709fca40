// Pausing a run: Escape or a lost focus holds everything that runs on scaled time, resume
// goes on from exactly where it stood with the time scale it had, and the menu control banks
// the run's coins and leaves.
#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Game.h"
#include "core/RunPause.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/settings/Settings.h"
#include "support/RunTest.h"

namespace {

// Counts the physics steps and frame time it is given, as any run component would see them.
class StepCounter : public Component {
 public:
  int steps = 0;
  float seconds = 0.0f;
  void FixedUpdate() override { ++steps; }
  void Update() override { seconds += Time::deltaTime(); }
};

class RunPauseTest : public RunTest {
 protected:
  void BuildPausableRun() {
    BuildRun([this] {
      GameObject* o = GameObject::Create("Pause");
      panel = GameObject::Create("Pause Panel", o->transform());
      pause = o->AddComponent<RunPause>();
      pause->panel = panel;
      pause->game = game;
      counter = o->AddComponent<StepCounter>();
    });
  }
  // What a paused run must not move.
  struct Snapshot {
    double time;
    int steps;
    float seconds;
    glm::vec3 plane;
  };
  Snapshot Take() const { return {Time::timeAsDouble(), counter->steps, counter->seconds, plane->transform()->position()}; }

  RunPause* pause = nullptr;
  GameObject* panel = nullptr;
  StepCounter* counter = nullptr;
};

TEST_F(RunPauseTest, EscapeAndALostFocusHoldTheRunStillAndResumeGoesOnFromThere) {
  BuildPausableRun();
  input().MoveTo({900.0f, 900.0f});  // the airplane would fly toward the pointer
  Step(10);
  for (int way = 0; way < 2; ++way) {
    if (way == 0) {
      input().TapKey(Key::Escape);
    } else {
      Application::SetFocused(false);
    }
    Step();  // the frame that notices runs out unscaled; the next stands still
    ASSERT_EQ(pause->state(), RunPause::State::Paused) << "way " << way;
    EXPECT_TRUE(panel->activeSelf());
    Snapshot before = Take();
    Step(120);
    Snapshot after = Take();
    EXPECT_EQ(after.time, before.time) << "way " << way;
    EXPECT_EQ(after.steps, before.steps);
    EXPECT_EQ(after.seconds, before.seconds);
    EXPECT_EQ(after.plane, before.plane);

    if (way == 0) {
      input().TapKey(Key::Escape);
    } else {
      Application::SetFocused(true);  // coming back does not resume by itself
      Step(3);
      EXPECT_EQ(pause->state(), RunPause::State::Paused);
      pause->Resume();
    }
    Step(4);
    EXPECT_EQ(pause->state(), RunPause::State::Running);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_GT(Time::timeAsDouble(), after.time);
    EXPECT_GT(counter->steps, after.steps);
  }
}

TEST_F(RunPauseTest, ResumeGivesBackTheTimeScaleTheRunHad) {
  BuildPausableRun();
  Time::SetTimeScale(0.0f);  // the upgrade screen is open
  pause->Pause();
  pause->Resume();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Time::SetTimeScale(1.0f);
  pause->Pause();
  Step(5);
  pause->Resume();
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RunPauseTest, TheMenuControlBanksTheCoinsOnceAndLeaves) {
  BuildPausableRun();
  game->coins = 40;
  input().TapKey(Key::Escape);
  Step();
  pause->ToMenu();
  int banked = Settings::GetInt("Coins");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  input().TapKey(Key::Escape);
  Step();
  EXPECT_EQ(pause->state(), RunPause::State::Leaving) << "no pausing on the way out";
  runner.RunFor(1.3);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  EXPECT_EQ(Settings::GetInt("Coins"), banked);
  EXPECT_EQ(banked, 40);
}

}  // namespace
