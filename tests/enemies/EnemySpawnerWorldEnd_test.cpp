// Beating a world's last wave: the stored unlocks, completions, coins and the way back.
#include "support/RunTest.h"

#include <gtest/gtest.h>

#include "core/Game.h"
#include "enemies/EnemySpawner.h"
#include "frontend/notificationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"

namespace {

// One row is a whole run of one world. The stored lists are compared as exact strings, so the
// leading ", " before each name is part of what is checked.
struct CompletionCase {
  const char* world;
  const char* unlockedAfter;   // "UnlockedWorlds" afterwards
  const char* completedAfter;  // "CompletedWorlds" afterwards
  const char* recentAfter;     // "RecentlyUnlocked" afterwards, with a notification manager
  const char* notice;          // the notification shown, "" for none
};

// Each row starts from what Prepare stores. Finishing Overworld appends ", Atlantis" to the
// unlocked list, but its completion is recorded as ", Central Park", not under the world's own
// name. The Russia row unlocks nothing, so its unlocked list stays as Prepare left it.
const CompletionCase kCompletions[] = {
    {"Overworld", ", Central Park, Atlantis", ", Central Park", "Atlantis", "Atlantis Unlocked!"},
    {"Atlantis", ", Central Park, Overearth", ", Atlantis", "Overearth", "Overearth Unlocked!"},
    {"Overearth", ", Central Park, Russia", ", Overearth", "Russia", "Russia Unlocked!"},
    {"Russia", ", Central Park", ", Russia", "", ""},
};

class WorldCompletionTest : public RunTest, public testing::WithParamInterface<CompletionCase> {
 protected:
  // Must run before the run is built. "RecentlyUnlocked" starts on an older unlock, so a test can
  // tell a value that was overwritten from one that was left alone.
  void Prepare() {
    Settings::SetInt("Coins", 500);
    Settings::SetString("UnlockedWorlds", ", Central Park");
    Settings::SetString("RecentlyUnlocked", "Overearth");
  }
  // The end of the world is the spawner's sole entry, so no wave comes first. Without
  // notifications the setup returns early and notes stays null, so such a test must not read it.
  void BuildWithNotifications(const std::string& world, bool notifications) {
    BuildRun(world, [this, notifications] {
      AddSpawner({EndOfWorld()});
      if (!notifications) return;
      GameObject* o = GameObject::Create("Notifications");
      notes = o->AddComponent<notificationManager>();
      notes->text = GameObject::Create("Message", o->transform())->AddComponent<Text>();
    });
    game->coins = 120;
  }
  notificationManager* notes = nullptr;
};

TEST_P(WorldCompletionTest, StoresTheUnlockTheCompletionAndTheCoins) {
  const CompletionCase& c = GetParam();
  Prepare();
  BuildWithNotifications(c.world, true);
  runner.RunFor(1.1);

  EXPECT_TRUE(spawner->endOfGame);
  EXPECT_TRUE(spawner->completedGame->activeSelf());
  EXPECT_EQ(Settings::GetString("UnlockedWorlds"), c.unlockedAfter);
  EXPECT_EQ(Settings::GetString("CompletedWorlds"), c.completedAfter);
  EXPECT_EQ(Settings::GetString("RecentlyUnlocked"), c.recentAfter);
  // 500 stored plus the run's 120.
  EXPECT_EQ(Settings::GetInt("Coins"), 620);
  EXPECT_EQ(notes->text->text, c.notice);

  // 1.1 + 3.5 = 4.6 s since the start, which is under five seconds however early the world ended.
  // Another 1.6 s makes 6.2, past the delay even if it ended at 1.1.
  runner.RunFor(3.5);
  EXPECT_EQ(engine.activeSceneName(), "Run");
  runner.RunFor(1.6);
  EXPECT_EQ(engine.activeSceneName(), "Menu") << "five seconds after the end the menu loads";
  EXPECT_EQ(Settings::GetInt("Coins"), 620) << "the coins are banked once";
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldCompletionTest, testing::ValuesIn(kCompletions),
                         [](const testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.world); });

// A TEST_F on a parameterized fixture runs once and has no parameter, so GetParam must not be
// called here.
TEST_F(WorldCompletionTest, WithoutANotificationManagerTheUnlockIsSavedButNotAnnounced) {
  Prepare();
  BuildWithNotifications("Overworld", false);
  runner.RunFor(1.1);
  EXPECT_EQ(Settings::GetString("UnlockedWorlds"), ", Central Park, Atlantis");
  EXPECT_EQ(Settings::GetString("RecentlyUnlocked"), "Overearth");
  EXPECT_EQ(Settings::GetInt("Coins"), 620);
}

// The entry of the end of the world can come up while the player is dead (killed during
// the calm before it). It waits: the world is finished once the player is revived.
TEST_F(WorldCompletionTest, TheEndOfTheWorldWaitsForTheRevive) {
  Prepare();
  BuildWithNotifications("Atlantis", true);
  // Half a second is still inside the calm, so the airplane is dead before the entry comes up.
  runner.RunFor(0.5);
  KillPlane();
  runner.RunFor(3.0);
  EXPECT_FALSE(spawner->endOfGame);
  EXPECT_FALSE(spawner->completedGame->activeSelf());
  EXPECT_EQ(Settings::GetString("CompletedWorlds"), "");
  EXPECT_EQ(Settings::GetInt("Coins"), 500);
  // The phase reaches WorldEnd even while the player is dead. It is endOfGame that tells whether
  // the world has been finished and stored.
  EXPECT_EQ(spawner->phase(), EnemySpawner::Phase::WorldEnd);

  game->ReviveAirplane();
  Step(2);
  EXPECT_TRUE(spawner->endOfGame);
  EXPECT_EQ(Settings::GetString("CompletedWorlds"), ", Atlantis");
  EXPECT_EQ(Settings::GetInt("Coins"), 620);
  runner.RunFor(5.1);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
}

}  // namespace
