#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Game.h"
#include "frontend/UpgradeButton.h"
#include "platform/settings/Settings.h"
#include "support/RunTest.h"

namespace {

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
