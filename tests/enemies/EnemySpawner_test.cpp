// The wave cycle: calm, spawning, draining to one enemy, banner, optional stage choice.
#include "support/RunTest.h"

#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Game.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace {

using Phase = EnemySpawner::Phase;

// The spawner is driven one frame at a time and its phase read between frames. Both helpers need
// BuildRun to have been called with a spawner in its setup.
class WaveFlowTest : public RunTest {
 protected:
  // Runs frame by frame until the spawner reaches `phase`, for at most `seconds`.
  bool RunUntil(Phase phase, double seconds = 10.0) {
    // Sixty steps make a second, so a limit of 1.2 allows 72 frames. The phase is tested before
    // stepping: a phase already reached returns true without moving time on.
    for (int frames = static_cast<int>(seconds * 60.0); frames > 0; --frames) {
      if (spawner->phase() == phase) return true;
      Step();
    }
    // The loop looks only before a step, so the phase after the last one is tested here.
    return spawner->phase() == phase;
  }
  std::vector<Enemy*> LiveEnemies() {
    std::vector<Enemy*> found;
    for (GameObject* o : GameObject::FindGameObjectsWithTag("Enemy")) {
      // A killed enemy can still be found until its frame ends, so those already being destroyed
      // are left out of the count.
      if (!o->destroying()) found.push_back(o->GetComponent<Enemy>());
    }
    return found;
  }
};

TEST_F(WaveFlowTest, StartOffOnWaveThreeStartsWithTheThirdEntry) {
  BuildRun("Overworld", [this] {
    AddSpawner({MakeWave(0, "first"), MakeWave(0, "second"), MakeWave(0, "third"), EndOfWorld()}, 3);
  });
  // The starting wave is given counting from one and the index counts from zero: 3 becomes index
  // 2, and the caption adds the one back.
  EXPECT_EQ(spawner->currentWaveIndex, 2);
  ASSERT_TRUE(RunUntil(Phase::Draining));
  EXPECT_EQ(spawner->currentWave.waveName, "third");
  EXPECT_EQ(game->waveText->text, "Wave 3");
}

TEST_F(WaveFlowTest, AWaveOfNoEnemiesDrainsAtOnceAndHandsOverAfterTwoSeconds) {
  // The next wave's two enemies keep it from showing a banner of its own.
  BuildRun("Overworld", [this] { AddSpawner({MakeWave(0, "empty"), MakeWave(2, "next"), EndOfWorld()}); });
  ASSERT_TRUE(RunUntil(Phase::Draining, 1.2));
  // With no enemies there is nothing to wait for, so a single frame takes Draining to Banner.
  Step();
  EXPECT_EQ(spawner->phase(), Phase::Banner);
  EXPECT_TRUE(spawner->waveComplete->activeSelf());
  // 1.9 s stops just short of the hand-over, and the 0.2 s limit below ends just past it. Together
  // they pin the wait to about two seconds.
  runner.RunFor(1.9);
  EXPECT_EQ(spawner->currentWaveIndex, 0) << "the hand-over waits two seconds after the banner";
  ASSERT_TRUE(RunUntil(Phase::Calm, 0.2));
  EXPECT_EQ(spawner->currentWaveIndex, 1);
  EXPECT_TRUE(spawner->waveComplete->activeSelf()) << "the banner overlaps the next calm";
  runner.RunFor(1.1);
  EXPECT_FALSE(spawner->waveComplete->activeSelf());
}

TEST_F(WaveFlowTest, TwoEnemiesLeftKeepTheWaveWaitingAndOneLeftClearsIt) {
  BuildRun("Overworld", [this] { AddSpawner({MakeWave(2, "pair"), MakeWave(0, "next"), EndOfWorld()}); });
  ASSERT_TRUE(RunUntil(Phase::Draining));
  ASSERT_EQ(game->enemiesOnScreen, 2);
  // Two seconds would be enough for a hand-over if the wave had been cleared, so staying in
  // Draining shows that two enemies hold it.
  runner.RunFor(2.0);
  EXPECT_EQ(spawner->phase(), Phase::Draining);

  std::vector<Enemy*> enemies = LiveEnemies();
  ASSERT_EQ(enemies.size(), 2u);
  enemies[0]->TakeDamage(100.0f, true);
  Step(2);
  EXPECT_EQ(spawner->phase(), Phase::Banner);
  EXPECT_EQ(LiveEnemies().size(), 1u) << "the wave is cleared while the last enemy still flies";
}

// The parameter says whether the first wave ends in a stage choice. Both ways must arrive at index
// 1 and then play the second wave.
class WaveIndexTest : public WaveFlowTest, public testing::WithParamInterface<bool> {};

TEST_P(WaveIndexTest, TheIndexAdvancesByExactlyOnePerClearedWave) {
  bool chooseStage = GetParam();
  BuildRun("Overworld", [this, chooseStage] {
    AddSpawner({MakeWave(0, "first", chooseStage), MakeWave(0, "second"), EndOfWorld()});
  });
  if (chooseStage) {
    ASSERT_TRUE(RunUntil(Phase::StageChoice));
    EXPECT_TRUE(spawner->ChoosenStage->activeSelf());
    // The airplane is held still for as long as the choice is open; ContinueGame gives the
    // controls back.
    EXPECT_FALSE(plane->canMove);
    runner.RunFor(2.0);
    EXPECT_EQ(spawner->currentWaveIndex, 0) << "the stage choice waits for the player";
    game->ContinueGame();
    game->ContinueGame();  // a second press finds no choice pending
    EXPECT_FALSE(spawner->ChoosenStage->activeSelf());
    EXPECT_TRUE(plane->canMove);
  } else {
    // Ready comes after the hand-over, so the index is already 1 here and a stray ContinueGame
    // must not push it to 2.
    ASSERT_TRUE(RunUntil(Phase::Ready));
    game->ContinueGame();  // nothing to continue outside a stage choice
  }
  // No frame has run since ContinueGame, so in the stage choice case that call advanced the index
  // itself, and its second press added nothing.
  EXPECT_EQ(spawner->currentWaveIndex, 1);
  ASSERT_TRUE(RunUntil(Phase::Draining));
  EXPECT_EQ(spawner->currentWave.waveName, "second");
  EXPECT_EQ(game->waveText->text, "Wave 2");
}

INSTANTIATE_TEST_SUITE_P(StageChoice, WaveIndexTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithStageChoice" : "WithoutStageChoice";
                         });

TEST_F(WaveFlowTest, NoWaveStartsWhileTheAirplaneIsDeadAndTheNextFollowsARevive) {
  BuildRun("Overworld", [this] { AddSpawner({MakeWave(0, "first"), MakeWave(0, "second"), EndOfWorld()}); });
  ASSERT_TRUE(RunUntil(Phase::Banner));
  KillPlane();
  ASSERT_TRUE(RunUntil(Phase::Ready)) << "the cleared wave still hands over while the player is dead";
  EXPECT_EQ(spawner->currentWaveIndex, 1);
  runner.RunFor(5.0);
  EXPECT_EQ(spawner->phase(), Phase::Ready);
  // The index moves at the hand-over but currentWave changes only when the next wave gets going.
  // While the spawner waits in Ready the two disagree: index 1, wave "first".
  EXPECT_EQ(spawner->currentWave.waveName, "first");

  game->ReviveAirplane();
  // One frame is enough to leave Ready, but the revive does not skip the calm: the second wave
  // still has to go through it.
  Step();
  EXPECT_EQ(spawner->phase(), Phase::Calm);
  ASSERT_TRUE(RunUntil(Phase::Draining, 1.2));
  EXPECT_EQ(spawner->currentWave.waveName, "second");
}

TEST_F(WaveFlowTest, EnemiesTakeTheWavesNumbersAndAreCounted) {
  // Three different numbers, so a value copied into the wrong field of the enemy would show.
  Wave wave = MakeWave(3, "counted");
  wave.enemySpeed = 1.5f;
  wave.health = 42;
  wave.shootRate = 7.0f;
  BuildRun("Overworld", [this, wave] { AddSpawner({wave, EndOfWorld()}); });
  ASSERT_TRUE(RunUntil(Phase::Draining));
  std::vector<Enemy*> enemies = LiveEnemies();
  ASSERT_EQ(enemies.size(), 3u);
  EXPECT_EQ(game->enemiesOnScreen, 3);
  for (Enemy* e : enemies) {
    EXPECT_FLOAT_EQ(e->moveSpeed, 1.5f);
    EXPECT_FLOAT_EQ(e->health, 42.0f);
    EXPECT_FLOAT_EQ(e->shootRate, 7.0f);
    glm::vec3 p = e->transform()->position();
    // The height is not fixed, so only its bound is checked: no enemy may start further than kTop
    // above or below the middle.
    EXPECT_LE(std::abs(p.y), kTop);
  }
}

// The parameter is the starting wave, counted from one.
class OpeningWaveTextTest : public WaveFlowTest, public testing::WithParamInterface<int> {};

// Before the first wave's calm is over the caption already names the wave that is coming,
// never a "Wave 0".
TEST_P(OpeningWaveTextTest, TheRunOpensOnTheNumberOfItsFirstWave) {
  int startOff = GetParam();
  BuildRun("Overworld", [this, startOff] {
    AddSpawner({MakeWave(1, "first"), MakeWave(1, "second"), MakeWave(1, "third"), EndOfWorld()}, startOff);
  });
  // Nothing has been stepped by the test yet, so this is the caption the player sees first.
  ASSERT_EQ(spawner->phase(), Phase::Calm);
  EXPECT_EQ(game->waveText->text, "Wave " + std::to_string(startOff));
  ASSERT_TRUE(RunUntil(Phase::Spawning, 1.2));
  // The caption must not change when the calm ends: a start on 3 reads "Wave 3" both before and
  // after.
  EXPECT_EQ(game->waveText->text, "Wave " + std::to_string(startOff));
}

// 1 is the plain start and 3 a start that skips two entries.
INSTANTIATE_TEST_SUITE_P(StartOffOnWave, OpeningWaveTextTest, testing::Values(1, 3));

TEST_F(WaveFlowTest, TheBannerWaitsForTheClearedWavesLastEnemyWhileTheHandOverKeepsItsTime) {
  // The later waves have no enemies, so the last one of the pair is all that can hold the banner
  // back.
  BuildRun("Overworld", [this] { AddSpawner({MakeWave(2, "pair"), MakeWave(0, "next"), MakeWave(0, "after")}); });
  ASSERT_TRUE(RunUntil(Phase::Draining));
  std::vector<Enemy*> enemies = LiveEnemies();
  ASSERT_EQ(enemies.size(), 2u);
  enemies[0]->TakeDamage(100.0f, true);
  ASSERT_TRUE(RunUntil(Phase::Banner, 0.1));
  runner.RunFor(2.1);
  EXPECT_EQ(spawner->currentWaveIndex, 1) << "the next wave is on its way two seconds after the clear";
  EXPECT_FALSE(spawner->waveComplete->activeSelf()) << "no WAVE COMPLETE while its last enemy still flies";

  // The hand-over came two seconds after the clear, so the next wave is only about 0.1 s into its
  // calm. The late banner may still show; once that calm is over it may not, as the next test
  // checks.
  enemies[1]->TakeDamage(100.0f, true);
  Step(2);
  EXPECT_TRUE(spawner->waveComplete->activeSelf());
}

TEST_F(WaveFlowTest, AStragglerThatOutlivesTheCalmGetsNoBannerOverTheNextWave) {
  BuildRun("Overworld", [this] { AddSpawner({MakeWave(2, "pair"), MakeWave(2, "next"), EndOfWorld()}); });
  ASSERT_TRUE(RunUntil(Phase::Draining));
  std::vector<Enemy*> first = LiveEnemies();
  first[0]->TakeDamage(100.0f, true);
  bool shown = false;
  // Stops when the second wave has finished spawning. The phase alone would not do, since the loop
  // starts with the first wave in Draining at index 0. The 360 frames keep a stuck spawner from
  // hanging the test.
  for (int frame = 0; frame < 6 * 60 && !(spawner->phase() == Phase::Draining && spawner->currentWaveIndex == 1); ++frame) {
    Step();
    // Remembered from every frame, since a banner that came and went would be missed by a look at
    // the end.
    shown = shown || spawner->waveComplete->activeSelf();
  }
  ASSERT_EQ(spawner->currentWaveIndex, 1);
  // The straggler and the second wave's two.
  ASSERT_EQ(LiveEnemies().size(), 3u);
  // Two enemies are left after this, too many to clear the second wave. A banner in the next
  // second could therefore only be the first wave's.
  first[1]->TakeDamage(100.0f, true);
  runner.RunFor(1.0);
  shown = shown || spawner->waveComplete->activeSelf();
  EXPECT_FALSE(shown) << "the first wave's banner came over the second wave's enemies";
}

}  // namespace
