// What an enemy's death pays into the run, and that it pays it once: a hit that reaches the
// enemy after its death changes nothing, and no reward wraps the run's coins or score.
#include <climits>
#include <cstdlib>
#include <functional>

#include "support/RunTest.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "enemies/Enemy.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace {

class EnemyDeathTest : public RunTest {
 protected:
  EnemyDeathTest() {
    explosion = engine.RegisterTemplate(Template{"CountedExplosion", [this](GameObject&) { ++explosions; }});
    popup = engine.RegisterTemplate(Template{"CountedPopup", [this](GameObject&) { ++popups; }});
  }

  Enemy* AddCountedEnemy(float health = 10.0f) {
    Enemy* e = AddEnemy(glm::vec3(3.0f, 0.0f, 0.0f), health);
    e->explosionFX = explosion;
    e->damagePopup = popup;
    return e;
  }

  // Everything a death touches, to compare before and after.
  struct Run {
    int coins, score, destroyed, onScreen, explosions, popups, streak;
    float planeHealth;
    bool operator==(const Run&) const = default;
  };
  Run Now() const {
    return {game->coins,     game->score, game->enemiesDestroyed, game->enemiesOnScreen, explosions,
            popups,          plane->enemiesEliminated, plane->health};
  }

  const Template* explosion = nullptr;
  const Template* popup = nullptr;
  int explosions = 0;
  int popups = 0;
};

struct DeathCase {
  const char* name;
  std::function<void(Enemy&)> kill;
};

const DeathCase kDeaths[] = {
    {"ShotDown", [](Enemy& e) { e.TakeDamage(10.0f, true); }},
    {"PastTheLeftEdge", [](Enemy& e) { e.Die(true); }},
    {"Rammed", [](Enemy& e) { e.Die(false); }},
};

class HitAfterDeathTest : public EnemyDeathTest, public testing::WithParamInterface<DeathCase> {};

// The enemy stays in the scene until the end of the frame it died in; bullets of that frame
// still find it.
TEST_P(HitAfterDeathTest, AHitAfterDeathChangesNothing) {
  BuildRun();
  plane->healthRegen = 0.0f;
  Enemy* e = AddCountedEnemy();
  Ref<GameObject> object = e->gameObject();
  Step();
  GetParam().kill(*e);
  Run afterDeath = Now();
  ASSERT_EQ(afterDeath.explosions, 1);
  ASSERT_GT(afterDeath.coins, 0) << "the death itself paid";

  e->TakeDamage(50.0f, true);
  plane->currentGun = &plane->cannon;  // a cannon hit kills at any health
  e->TakeDamage(1.0f, true);
  Step();

  EXPECT_FALSE(object);
  EXPECT_EQ(Now(), afterDeath);
  EXPECT_EQ(game->enemiesOnScreen, 0);
}

INSTANTIATE_TEST_SUITE_P(Deaths, HitAfterDeathTest, testing::ValuesIn(kDeaths),
                         [](const testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

struct RewardCase {
  const char* name;
  int worth;
  int coinsBefore;
  int scoreBefore;
  bool inStreak;  // the kill is the second of a streak, which adds 10 coins
  int coinsAfter;
  int scoreAfter;
};

const RewardCase kRewards[] = {
    {"Ordinary", 10, 0, 0, false, 22, 10},
    {"InAStreak", 10, 0, 0, true, 32, 10},
    // 2 × worth + 2 is past the int range before it is even added.
    {"HugeWorth", 1'500'000'000, 0, 0, false, INT_MAX, 1'500'000'000},
    {"LargestWorth", INT_MAX, 0, 0, false, INT_MAX, INT_MAX},
    {"CoinsAndScoreAtTheTop", 10, INT_MAX - 20, INT_MAX - 5, false, INT_MAX, INT_MAX},
    {"StreakBonusAtTheTop", 10, INT_MAX - 25, 0, true, INT_MAX, 10},
};

class RewardTest : public EnemyDeathTest, public testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, AKillPaysItsRewardAndNoSumWraps) {
  const RewardCase& c = GetParam();
  Text* coinText = nullptr;
  Text* scoreText = nullptr;
  BuildRun("Overworld", [&] {
    coinText = GameObject::Create("Coin Text")->AddComponent<Text>();
    scoreText = GameObject::Create("Score Text")->AddComponent<Text>();
    game->coinText = coinText;
    game->scoreText = scoreText;
  });
  Enemy* e = AddCountedEnemy();
  e->worth = c.worth;
  Step();
  game->coins = c.coinsBefore;
  game->score = c.scoreBefore;
  if (c.inStreak) {
    plane->enemiesEliminated = 1;
    plane->streakTimer = 1.0f;
  }
  e->TakeDamage(10.0f, true);
  EXPECT_EQ(game->coins, c.coinsAfter);
  EXPECT_EQ(game->score, c.scoreAfter);

  // The counters ease towards the sums; what they show ends at them and never below 0.
  runner.RunFor(10.0);
  long long shownCoins = std::atoll(coinText->text.c_str());
  long long shownScore = std::atoll(scoreText->text.substr(std::string("Score: ").size()).c_str());
  // Eased in floats, a count near the top is off by up to a float step (256 at 2^31).
  auto step = [](int v) { return static_cast<double>(v) * 1.2e-7 + 0.5; };
  EXPECT_NEAR(static_cast<double>(shownCoins), c.coinsAfter, step(c.coinsAfter)) << coinText->text;
  EXPECT_NEAR(static_cast<double>(shownScore), c.scoreAfter, step(c.scoreAfter)) << scoreText->text;
  EXPECT_GE(shownCoins, 0) << coinText->text;
  EXPECT_GE(shownScore, 0) << scoreText->text;
}

INSTANTIATE_TEST_SUITE_P(Rewards, RewardTest, testing::ValuesIn(kRewards),
                         [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

}  // namespace
