#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "shared/AirplaneStats.h"
#include "core/Game.h"
#include "frontend/UpgradeButton.h"
#include "platform/settings/Settings.h"
#include "support/RunTest.h"

namespace {

Gun Minigun() {
  Gun g;
  g.miniGunStyle = true;
  g.shootRate = 0.1f;
  g.damage = 4.0f;
  g.maxShots = 30.0f;
  g.reloadMultiplier = 10.0f;
  g.damageInfluence = 0.5f;
  g.reloadInfluence = 0.25f;
  return g;
}

TEST(AirplaneStats, EachStatisticIsItsBasePlusInfluenceTimesPoints) {
  Gun cannon;
  cannon.shootRate = 1.1f;
  cannon.damage = 60.0f;
  cannon.damageInfluence = 2.0f;
  cannon.reloadInfluence = 2.0f;
  UpgradeLevels levels{{0.5f, 2}, {10.0f, 3}, {2.0f, 4}, {2.5f, 5}, {-0.025f, 6}, {0.75f, 8}};
  AirplaneStats s = ComputeStats(levels, cannon, Minigun(), 15.0f, 6.0f);
  EXPECT_FLOAT_EQ(s.healthRegen, 1.0f);
  EXPECT_FLOAT_EQ(s.maxHealth, 130.0f);
  EXPECT_FLOAT_EQ(s.bulletSpeed, 23.0f);
  EXPECT_FLOAT_EQ(s.bulletDamage, 60.0f + 12.5f * 2.0f);
  EXPECT_FLOAT_EQ(s.reload, 1.1f - 0.15f * 2.0f);  // a negative influence shortens the wait
  EXPECT_FLOAT_EQ(s.movementSpeed, 12.0f);

  UpgradeLevels none{};
  AirplaneStats base = ComputeStats(none, cannon, Minigun(), 15.0f, 6.0f);
  EXPECT_FLOAT_EQ(base.healthRegen, 0.0f);
  EXPECT_FLOAT_EQ(base.maxHealth, 100.0f);
  EXPECT_FLOAT_EQ(base.bulletDamage, 60.0f);
  EXPECT_FLOAT_EQ(base.reload, 1.1f);
}

TEST(AirplaneStats, TheMinigunsCapacityAndRefillComeFromItsConfiguredValuesAndTheReloadPoints) {
  struct Case {
    int reloadPoints;
    float maxShots, reloadMultiplier;
  };
  // + nearest(points × 0.7) shots and + nearest(points × 0.5) shots a second, ties to even.
  for (Case c : {Case{0, 30, 10}, Case{1, 31, 10}, Case{3, 32, 12}, Case{8, 36, 14}}) {
    UpgradeLevels levels{};
    levels.reload = {-0.02f, c.reloadPoints};
    Gun current = Minigun();
    for (int again = 0; again < 3; ++again) {
      AirplaneStats s = ComputeStats(levels, current, Minigun(), 15.0f, 6.0f);
      EXPECT_FLOAT_EQ(s.maxShots, c.maxShots) << c.reloadPoints << " points";
      EXPECT_FLOAT_EQ(s.reloadMultiplier, c.reloadMultiplier) << c.reloadPoints << " points";
      current.maxShots = s.maxShots;
      current.reloadMultiplier = s.reloadMultiplier;
    }
  }
}

class AirplaneUpgradeTest : public RunTest {};

// The airplane's recomputation, however often it runs, gives the same statistics for the
// same points; the minigun's record is the one that would drift if it built on itself.
TEST_F(AirplaneUpgradeTest, RecomputingTheStatisticsNeverDrifts) {
  Settings::SetString("EquippedGun", "Minigun");
  BuildRun();
  ASSERT_TRUE(plane->currentGun->miniGunStyle);
  game->reload->upgradePoints = 3;
  game->maxHealth->upgradePoints = 2;
  for (int i = 0; i < 5; ++i) plane->Upgrade();
  EXPECT_FLOAT_EQ(plane->currentGun->maxShots, 32.0f);
  EXPECT_FLOAT_EQ(plane->currentGun->reloadMultiplier, 12.0f);
  EXPECT_FLOAT_EQ(plane->maxHealth, 120.0f);
  EXPECT_FLOAT_EQ(plane->reload, 0.1f - 0.06f);

  // Switching away and back recomputes again from the same points.
  plane->SwitchClass(0);
  EXPECT_FLOAT_EQ(plane->reload, 0.3f - 0.06f);
  EXPECT_FLOAT_EQ(plane->bulletDamage, 10.0f);
  plane->SwitchClass(1);
  plane->SwitchClass(1);
  EXPECT_FLOAT_EQ(plane->currentGun->maxShots, 32.0f);
  EXPECT_FLOAT_EQ(plane->currentGun->reloadMultiplier, 12.0f);
  EXPECT_FLOAT_EQ(plane->currentGun->shots, 32.0f);  // filled again on switching

  game->reload->upgradePoints = 0;
  plane->Upgrade();
  EXPECT_FLOAT_EQ(plane->currentGun->maxShots, 30.0f);
  EXPECT_FLOAT_EQ(plane->currentGun->reloadMultiplier, 10.0f);
}

TEST_F(AirplaneUpgradeTest, TheStoredGunIsChosenBeforeTheFirstFrame) {
  struct Case {
    const char* stored;
    float shootRate;
  };
  // Anything else keeps the configured record (the fixture configures the pistol's values).
  for (Case c : {Case{"Pistol", 0.3f}, Case{"Minigun", 0.1f}, Case{"Cannon", 1.1f}, Case{"Rocket", 0.3f}, Case{"", 0.3f}}) {
    Settings::SetString("EquippedGun", c.stored);
    BuildRun();
    EXPECT_FLOAT_EQ(plane->currentGun->shootRate, c.shootRate) << c.stored;
    EXPECT_FLOAT_EQ(plane->reload, c.shootRate) << c.stored;
  }
}

}  // namespace
