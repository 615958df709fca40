// The pickup spawner waits out its start delay, then brings one pickup every t - 3 to t + 2
// whole seconds; it pauses only above the upgrade maximum, and online only the room's master
// client ever creates one.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "core/Game.h"
#include "enemies/Spawner.h"
#include "support/RunTest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

class SpawnerTest : public RunTest {
 protected:
  Spawner* Build(bool multiplayer) {
    const Template* pickup = engine.RegisterTemplate(Template{"Marker", [this](GameObject& root) {
      root.tag = "Marker";
      times.push_back(Time::time() - started);
    }});
    Spawner* spawner = nullptr;
    BuildRun([&] {
      spawner = GameObject::Create("Spawner")->AddComponent<Spawner>();
      spawner->objects = {pickup};
      spawner->timeBetweenSpawns = 10;
      spawner->startDelay = 5.0f;
      spawner->multiplayer = multiplayer;
    });
    started = Time::time();
    return spawner;
  }

  std::vector<float> times;
  float started = 0.0f;
};

TEST_F(SpawnerTest, TheFirstComesAfterTheStartDelayAndTheNextSevenToTwelveWholeSecondsApart) {
  Spawner* spawner = Build(false);
  EXPECT_FALSE(spawner->canSpawn);
  Step(60 * 4);
  EXPECT_TRUE(times.empty());
  Step(60 * 600);
  ASSERT_GT(times.size(), 40u);
  EXPECT_NEAR(times[0], 5.0f, 2.0f / 60.0f);
  std::set<int> gaps;
  for (size_t i = 1; i < times.size(); ++i) {
    float gap = times[i] - times[i - 1];
    int whole = static_cast<int>(std::lround(gap));
    EXPECT_NEAR(gap, static_cast<float>(whole), 1.5f / 60.0f);
    gaps.insert(whole);
  }
  EXPECT_EQ(gaps, (std::set<int>{7, 8, 9, 10, 11, 12}));
}

// At the maximum pickups still come; one upgrade more pauses the spawner, and it goes on
// once the player is back at the maximum.
TEST_F(SpawnerTest, OnlyUpgradesAboveTheMaximumPauseIt) {
  Spawner* spawner = Build(false);
  spawner->stopSpawning = true;
  Game& game = *Game::instance;
  game.maxUpgrades = 10;
  game.currentUpgrades = 6;
  game.upgradesLeft = 4;
  Step(60 * 6);
  ASSERT_EQ(times.size(), 1u) << "at exactly the maximum";
  game.upgradesLeft = 5;
  Step(60 * 60);
  EXPECT_EQ(times.size(), 1u);
  EXPECT_TRUE(spawner->canSpawn) << "ready, retrying every frame";
  game.upgradesLeft = 4;
  Step(2);
  EXPECT_EQ(times.size(), 2u);
}

// A device outside a room, or in one as any player but the master, never creates a pickup
// and stays ready to start the frame it becomes master.
TEST_F(SpawnerTest, OnlineNobodyButTheMasterClientCreatesAnything) {
  Spawner* spawner = Build(true);
  Step(60 * 60);
  EXPECT_TRUE(times.empty());
  EXPECT_TRUE(spawner->canSpawn);
}

}  // namespace
