/*
 * Presses upgrade buttons and checks that an accepted press moves one point from the run's points
 * left to its spent count and the button's own count, recomputes the airplane's statistic and
 * refreshes both labels. Build sets the game's counters while the run is being set up, and the
 * tests then call Upgrade directly. Refusals come from a table, with a new run for each case. The
 * last test uses no run at all.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "core/Game.h"
#include "frontend/UpgradeButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/RunTest.h"

namespace {

class UpgradeButtonTest : public RunTest {
 protected:
  void Build(int left, int current, int max) {
    BuildRun([this, left, current, max] {
      game->upgradesLeft = left;
      game->currentUpgrades = current;
      game->maxUpgrades = max;
      leftOnButton = GameObject::Create("Left")->AddComponent<Text>();
      leftOnScreen = GameObject::Create("Left Too")->AddComponent<Text>();
      game->upgradeLeftButton = leftOnButton;
      game->upgradeLeftScreen = leftOnScreen;
      // Only this button gets a sound here, so pool.busy() can tell an accepted press from a
      // refused one on maximum health.
      game->maxHealth->upgradeSound = SoundOf({5.0f});
    });
  }
  Text* leftOnButton = nullptr;
  Text* leftOnScreen = nullptr;
};

TEST_F(UpgradeButtonTest, EachAcceptedPressMovesOnePointAndRecomputesTheAirplane) {
  Build(3, 0, 48);
  UpgradeButton* button = game->maxHealth.get();
  button->Upgrade();
  EXPECT_EQ(button->upgradePoints, 1);
  EXPECT_EQ(game->upgradesLeft, 2);
  EXPECT_EQ(game->currentUpgrades, 1);
  EXPECT_FLOAT_EQ(plane->maxHealth, 110.0f);
  EXPECT_EQ(leftOnButton->text, "2");
  EXPECT_EQ(leftOnScreen->text, "2");
  EXPECT_EQ(pool.busy(), 1);  // the upgrade sound
  // The labels change within the press itself, but the slider is read only after a frame has
  // passed.
  Step();
  EXPECT_FLOAT_EQ(button->slider->value(), 1.0f);
  EXPECT_FLOAT_EQ(button->slider->maxValue(), 8.0f);
}

TEST_F(UpgradeButtonTest, ThePressesThatAreRefused) {
  struct Case {
    const char* name;
    int left, current, max, pointsBefore;
    bool accepted;
  };
  // Two limits are tested on both sides. One statistic holds eight points, so 7 accepts another
  // and 8 does not. Points left plus points spent may reach the cap but not pass it: 2 + 5 = 7 is
  // accepted with a cap of 7, and 3 + 5 = 8 is refused.
  const Case cases[] = {
      {"ninth point on one statistic", 20, 8, 48, 8, false},
      {"no points left", 0, 4, 48, 0, false},
      {"points spent and left beyond the cap", 3, 5, 7, 0, false},
      {"exactly at the cap", 2, 5, 7, 0, true},
      {"eighth point", 20, 7, 48, 7, true},
  };
  for (const Case& c : cases) {
    // Build replaces the game, the airplane and the labels, so the button pointer has to be taken
    // again after it.
    Build(c.left, c.current, c.max);
    UpgradeButton* button = game->maxHealth.get();
    button->upgradePoints = c.pointsBefore;
    // Setting the points by hand does not recompute the airplane, so the value is read just before
    // the press and must be the same after a refusal.
    float maxHealth = plane->maxHealth;
    button->Upgrade();
    int spent = c.accepted ? 1 : 0;
    EXPECT_EQ(button->upgradePoints, c.pointsBefore + spent) << c.name;
    EXPECT_EQ(game->upgradesLeft, c.left - spent) << c.name;
    EXPECT_EQ(game->currentUpgrades, c.current + spent) << c.name;
    EXPECT_EQ(pool.busy(), spent) << c.name;
    if (!c.accepted) {
      EXPECT_FLOAT_EQ(plane->maxHealth, maxHealth) << c.name;
      EXPECT_EQ(leftOnButton->text, std::to_string(c.left)) << c.name;  // from the first frame's refresh
    }
  }
}

TEST_F(UpgradeButtonTest, EightPointsFillOneStatisticAndTheRestStayToSpend) {
  Build(20, 0, 48);
  UpgradeButton* button = game->bulletDamage.get();
  // Nine presses spend eight points, leaving 20 - 8 = 12; the ninth changes no counter. The damage
  // becomes 10 + 2.5 * 8 = 30.
  for (int i = 0; i < 9; ++i) button->Upgrade();
  EXPECT_EQ(button->upgradePoints, 8);
  EXPECT_EQ(game->upgradesLeft, 12);
  EXPECT_EQ(game->currentUpgrades, 8);
  EXPECT_FLOAT_EQ(plane->bulletDamage, 10.0f + 2.5f * 8.0f);
  game->reload->Upgrade();  // another statistic still takes points
  EXPECT_EQ(game->reload->upgradePoints, 1);
  EXPECT_EQ(game->upgradesLeft, 11);
}

TEST(UpgradeButtonAlone, WithoutARunAPressDoesNothing) {
  // There is no fixture here, so the engine has to be made before the first object is created.
  Engine engine;
  auto* button = GameObject::Create("Upgrade")->AddComponent<UpgradeButton>();
  button->Upgrade();
  EXPECT_EQ(button->upgradePoints, 0);
  button->multiplayer = true;  // online, with no networked airplane yet
  button->Upgrade();
  EXPECT_EQ(button->upgradePoints, 0);
}

}  // namespace
