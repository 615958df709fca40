// Banking the run's coins into the store: by the game-over screen's button or at the end of
// the world, added to what the store holds, and never wrapped past the top of an int.
#include <climits>

#include "core/Game.h"
#include "enemies/EnemySpawner.h"
#include "support/RunTest.h"
#include "platform/settings/Settings.h"

namespace {

struct BankCase {
  const char* name;
  bool atWorldEnd;  // banked by beating the world's last wave, else by Game::SaveCoins
  int stored;
  int run;
  int storedAfter;
};

const BankCase kBanks[] = {
    {"ButtonOrdinary", false, 500, 120, 620},
    {"ButtonPastTheTop", false, INT_MAX - 100, 120, INT_MAX},
    {"WorldEndPastTheTop", true, INT_MAX - 100, 120, INT_MAX},
    {"WorldEndAtTheTop", true, INT_MAX, INT_MAX, INT_MAX},
};

class GameSaveCoinsTest : public RunTest, public testing::WithParamInterface<BankCase> {};
class GameBanksOnceTest : public RunTest {};

TEST_P(GameSaveCoinsTest, TheRunsCoinsAreAddedToTheStoreWithoutWrapping) {
  const BankCase& c = GetParam();
  Settings::SetInt("Coins", c.stored);
  BuildRun("Overworld", [this, &c] {
    if (c.atWorldEnd) AddSpawner({EndOfWorld()});
  });
  game->coins = c.run;
  if (c.atWorldEnd) {
    runner.RunFor(1.1);
    ASSERT_TRUE(spawner->endOfGame);
  } else {
    game->SaveCoins();
  }
  EXPECT_EQ(Settings::GetInt("Coins"), c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Banks, GameSaveCoinsTest, testing::ValuesIn(kBanks),
                         [](const testing::TestParamInfo<BankCase>& info) { return std::string(info.param.name); });

// Each way of leaving banks what the run has not banked yet, and nothing twice: the leave
// controls pressed twice in the transition, a save before a revive, the world's end.
TEST_F(GameBanksOnceTest, ARunIsNeverBankedTwice) {
  Settings::SetInt("Coins", 500);
  BuildRun("Overworld");
  game->coins = 120;
  game->SaveCoins();
  game->SaveCoins();
  EXPECT_EQ(Settings::GetInt("Coins"), 620);

  KillPlane();
  game->ReviveAirplane();
  game->coins += 30;
  game->SaveCoins();
  EXPECT_EQ(Settings::GetInt("Coins"), 650);
}

TEST_F(GameBanksOnceTest, TheWorldsEndCountsAsBanking) {
  Settings::SetInt("Coins", 500);
  BuildRun("Overworld", [this] { AddSpawner({EndOfWorld()}); });
  game->coins = 120;
  runner.RunFor(1.1);
  ASSERT_TRUE(spawner->endOfGame);
  game->SaveCoins();
  EXPECT_EQ(Settings::GetInt("Coins"), 620);
}

}  // namespace
