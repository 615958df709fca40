// The stand-in player: it must play only through the pointer and the shop's buttons, as a
// person would, and say how the run ended in one line a script can read.
#include "support/RunTest.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Autopilot.h"
#include "core/Game.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "frontend/UpgradeButton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

namespace {

class AutopilotTest : public RunTest {
 protected:
  // A bot with a steady hand, reporting into `lines` and leaving the program running.
  Autopilot* AddBot() {
    auto* bot = GameObject::Create("Autopilot")->AddComponent<Autopilot>();
    bot->input = &input();
    bot->aimError = 0.0f;
    bot->quitWhenDone = false;
    bot->report = [this](const std::string& line) { lines.push_back(line); };
    return bot;
  }
  // Where the pointer of this frame is, in the world.
  glm::vec2 Pointer() const {
    glm::vec3 w = camera->ScreenToWorldPoint(glm::vec3(Input::mousePosition(), 0.0f));
    return glm::vec2(w);
  }

  std::vector<std::string> lines;
};

TEST_F(AutopilotTest, AimsLateAtTheNearestEnemyAheadAndHoldsFireOnlyWhileThereIsOne) {
  Enemy* near = nullptr;
  BuildRun("Overworld", [&] {
    AddBot();
    near = AddEnemy(glm::vec3(-2.0f, 3.0f, 0.0f), 1e9f);
    AddEnemy(glm::vec3(6.0f, -4.0f, 0.0f), 1e9f);
    // Closer still, but already behind the nose: no gun reaches it.
    AddEnemy(glm::vec3(-8.5f, 0.5f, 0.0f), 1e9f);
  });
  Step();
  glm::vec2 start = Pointer();
  Step(6);  // a tenth of a second: the eye has seen, the hand has not moved yet
  EXPECT_NEAR(Pointer().y, start.y, 0.05f);
  runner.RunFor(2.0);
  EXPECT_NEAR(Pointer().x, -2.0f, 0.1f);
  EXPECT_NEAR(Pointer().y, 3.0f, 0.1f);
  EXPECT_TRUE(Input::GetMouseButton(0));

  Destroy(near->gameObject());
  for (GameObject* o : GameObject::FindGameObjectsWithTag("Enemy")) Destroy(o);
  runner.RunFor(1.0);
  EXPECT_FALSE(Input::GetMouseButton(0)) << "nothing left to shoot at";
}

TEST_F(AutopilotTest, SpendsItsPointsOneAtATimeThroughTheButtonsDamageFirst) {
  BuildRun("Overworld", [&] { AddBot(); });
  game->upgradesLeft = 3;
  Step();
  EXPECT_EQ(game->bulletDamage->upgradePoints, 1);
  EXPECT_EQ(game->upgradesLeft, 2) << "one point a turn, not all at once";
  runner.RunFor(2.0);
  EXPECT_EQ(game->upgradesLeft, 0);
  EXPECT_EQ(game->currentUpgrades, 3);
  EXPECT_EQ(game->healthRegen->upgradePoints, 1);
  EXPECT_EQ(game->maxHealth->upgradePoints, 1);
}

TEST_F(AutopilotTest, PressesOnPastTheStageChoiceAndReportsTheFinishedWorld) {
  BuildRun("Overworld", [&] {
    AddBot();
    AddSpawner({MakeWave(0, "first", true), MakeWave(0, "second"), EndOfWorld()});
  });
  runner.RunFor(20.0);
  EXPECT_TRUE(spawner->endOfGame);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("autopilot world=Overworld outcome=completed wave=2 waves=2 lastWave=1 completed=1 ", 0), 0u)
      << lines[0];
}

TEST_F(AutopilotTest, ReportsADeathOnceWithTheWaveItCameIn) {
  BuildRun("Atlantis", [&] {
    AddBot();
    AddSpawner({MakeWave(0, "first"), MakeWave(3, "second"), EndOfWorld()});
  });
  while (spawner->phase() != EnemySpawner::Phase::Draining || spawner->currentWaveIndex != 1) Step();
  KillPlane();
  runner.RunFor(3.0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("autopilot world=Atlantis outcome=died wave=2 waves=2 lastWave=1 completed=0 ", 0), 0u)
      << lines[0];
}

TEST_F(AutopilotTest, ARunStoppedBeforeItsEndIsReportedUnfinished) {
  BuildRun("Russia", [&] { AddBot(); AddSpawner({MakeWave(5, "first"), EndOfWorld()}); });
  runner.RunFor(2.0);
  engine.Quit();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("autopilot world=Russia outcome=unfinished wave=1 waves=1 lastWave=1 completed=0 ", 0), 0u)
      << lines[0];
}

}  // namespace
