/*
 * Checks what damage, health pickups and kill streaks do to the airplane, the game's coins and the
 * display. Each test builds a run through the RunTest fixture, sets fields or calls the airplane's
 * methods directly, and then steps frames so that the per-frame logic can bring animators, clones
 * and texts up to date. Tests that loop over cases build the run again on each pass, so every case
 * starts from a newly built airplane. Time moves only through Step, which makes the streak timings
 * exact frame counts at 60 frames a second.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Game.h"
#include "core/PlayerHealth.h"
#include "frontend/UpgradeButton.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/shake/CameraShaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/RunTest.h"

namespace {

class AirplaneHealthTest : public RunTest {};

TEST_F(AirplaneHealthTest, DamageWhileInvincibleDoesNothing) {
  for (bool invincible : {false, true}) {
    BuildRun();
    plane->invinsible = invincible;
    plane->TakeDamage(20.0f);
    // Counted before any frame runs, so TakeDamage has to start the shake itself; the burst and
    // the animator state are read after a step.
    EXPECT_EQ(shaker->shakeCount(), invincible ? 0 : 1) << "invincible " << invincible;
    Step();
    EXPECT_FLOAT_EQ(plane->health, invincible ? 100.0f : 80.0f) << "invincible " << invincible;
    EXPECT_EQ(Count("Burst(Clone)"), invincible ? 0 : 1) << "invincible " << invincible;
    EXPECT_EQ(bloodAnimator->currentStateName(), invincible ? "Idle" : "Hurt") << "invincible " << invincible;
  }
}

TEST_F(AirplaneHealthTest, TheHealthBarShadesByItsValueOverTheRaisedMaximumAndEmptiesAtTheEnd) {
  BuildRun();
  game->maxHealth->upgradePoints = 4;
  plane->Upgrade();
  // Four points raise the maximum to 140, so 70 is exactly half and the fill must be the midpoint
  // of its two colours. Measured against 100 it would sit at 0.7.
  healthSlider->SetValue(70.0f);
  healthBar->UpdateHealthBar();
  EXPECT_FLOAT_EQ(healthBar->maxHealth, 140.0f);
  glm::vec4 half = (healthBar->emptyHealth + healthBar->fullHealth) * 0.5f;
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(healthBar->fill->color[i], half[i], 1e-5f) << "channel " << i;

  // The run is ended through the flags, and the test never lowers plane->health, so the empty bar
  // comes from the run being over.
  game->dead = true;
  plane->canMove = false;
  Step();
  EXPECT_FLOAT_EQ(healthSlider->value(), 0.0f);
  plane->TakeDamage(5.0f);
  EXPECT_EQ(Count("Burst(Clone)"), 0);  // no burst once the run is over
}

TEST_F(AirplaneHealthTest, AHealthPickupRaisesHealthTo100AndNeverLowersIt) {
  struct Case {
    int maxHealthPoints;  // 10 each above 100
    float health, after;
  };
  // The pickup gives the larger of 100 and the present health: 30 of 140 becomes 100, not 140,
  // while 120 stays.
  const Case cases[] = {
      {0, 50.0f, 100.0f}, {0, 100.0f, 100.0f}, {4, 30.0f, 100.0f}, {4, 100.0f, 100.0f},
      {4, 120.0f, 120.0f},  // a raised maximum keeps the higher health
      {4, 140.0f, 140.0f},
  };
  for (const Case& c : cases) {
    BuildRun();
    game->maxHealth->upgradePoints = c.maxHealthPoints;
    plane->Upgrade();
    ASSERT_FLOAT_EQ(plane->maxHealth, 100.0f + 10.0f * static_cast<float>(c.maxHealthPoints));
    // Set after Upgrade(), so the pickup meets exactly the health of the case.
    plane->health = c.health;
    plane->Powerup(0, 1.0f);
    EXPECT_FLOAT_EQ(plane->health, c.after) << c.health << " of " << plane->maxHealth;
    EXPECT_TRUE(plane->healEffect->activeSelf());
    EXPECT_TRUE(Playing(plane->healthGain));
    Step();
    EXPECT_FLOAT_EQ(plane->health, c.after) << c.health << " of " << plane->maxHealth;
  }
}

class KillStreakTest : public RunTest {
 protected:
  void Kill() { plane->EnemyElimination(); }
  bool PlayingStreakClip(int index) const { return Playing(plane->streakElim.sounds[static_cast<size_t>(index)]); }
  bool Showing() const { return streakAnimator->currentStateName() == "Enter"; }
};

TEST_F(KillStreakTest, KillsInQuickSuccessionBuildAStreakThatPaysTenCoinsEach) {
  BuildRun();
  Kill();
  EXPECT_EQ(plane->enemiesEliminated, 1);
  EXPECT_NEAR(plane->streakTimer, 0.5f, 0.002f);
  // The clip index follows the kill count: 1 for the first kill, 2 for the second, and no further
  // than 3.
  EXPECT_TRUE(PlayingStreakClip(1));
  Step();
  EXPECT_EQ(elimAnimator->currentStateName(), "Flash");
  EXPECT_FALSE(Showing());  // the first kill only starts the timer
  EXPECT_EQ(eliminationText->text, "");
  EXPECT_EQ(game->coins, 0);

  Step(23);  // 0.4 s after the first
  Kill();
  EXPECT_EQ(eliminationText->text, "x2");
  EXPECT_EQ(game->coins, 10);
  EXPECT_FLOAT_EQ(plane->coinAmount, 10.0f);
  EXPECT_EQ(comboText->text, "");
  EXPECT_TRUE(PlayingStreakClip(2));
  Step();
  EXPECT_TRUE(Showing());

  Kill();
  EXPECT_EQ(eliminationText->text, "x3");
  EXPECT_EQ(comboText->text, "");
  Kill();
  EXPECT_EQ(eliminationText->text, "x4");
  EXPECT_EQ(comboText->text, "C0MB0!");
  Kill();  // the last clip repeats from here on
  EXPECT_TRUE(PlayingStreakClip(3));
  // Five kills pay four times ten, because the first one pays nothing.
  EXPECT_EQ(game->coins, 40);

  // The bonus counts up on its text.
  Step(60);
  EXPECT_EQ(coinAmountText->text, "40");
}

TEST_F(KillStreakTest, AGapLongerThanTheTimerEndsTheStreakAndTheNextKillStartsAgain) {
  BuildRun();
  Kill();
  // These 24 frames use 0.4 s of the first kill's 0.5 s. The next kill adds 0.5 s to the 0.1 s
  // left instead of resetting the timer, and the 40 frames after it last 0.67 s, enough to run
  // out.
  Step(24);
  Kill();  // 0.6 s left on the timer
  ASSERT_EQ(eliminationText->text, "x2");
  Step(40);  // past the 0.6 s left
  EXPECT_EQ(streakAnimator->currentStateName(), "Exit");
  EXPECT_EQ(plane->enemiesEliminated, 0);
  EXPECT_FLOAT_EQ(plane->coinAmount, 0.0f);
  EXPECT_TRUE(Playing(plane->streakEnd));
  EXPECT_EQ(game->coins, 10);  // the paid bonus stays

  Kill();
  EXPECT_EQ(plane->enemiesEliminated, 1);
  EXPECT_EQ(game->coins, 10);
  EXPECT_EQ(eliminationText->text, "x2");  // untouched: nothing shows for a first kill
}

TEST_F(KillStreakTest, AFrozenAirplaneKeepsItsStreakAndTheTimerStandsStill) {
  BuildRun();
  Kill();
  Kill();
  // Two kills in the same frame leave about 1 s. The 120 frozen frames last 2 s, so a timer that
  // kept running would have ended the streak.
  float left = plane->streakTimer;
  plane->canMove = false;
  Step(120);
  EXPECT_EQ(plane->enemiesEliminated, 2);
  EXPECT_FLOAT_EQ(plane->streakTimer, left);
  // Freezing puts the display away but keeps the count, which is why the next kill shows x3.
  EXPECT_EQ(streakAnimator->currentStateName(), "Exit");
  plane->canMove = true;
  Kill();
  EXPECT_EQ(eliminationText->text, "x3");
}

}  // namespace
