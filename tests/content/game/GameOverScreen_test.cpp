// The run's game-over screen as content builds it, flown with the simulated ad network: the
// interstitial first, then the results counted up by the screen's own animation, the leave
// controls banking the run once, and the screen drawn under the scene's fade covers.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/game/GameScene.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "core/GameOver.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace {

// Serves both plain and parameterised tests. GetParam has a value only in the TEST_P ones, so a
// TEST_F here must not call it.
class GameOverScreenTest : public EngineTest, public testing::WithParamInterface<const char*> {
 protected:
  GameOverScreenTest() {
    Settings::UseInMemory();
    Log::SetMinimumLevel(Log::Level::Error);
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    EventSystem::Install(engine);
    AudioSystem::Install(engine, AudioSystem::Output::Null);
    // The ad is ready at once and would stay for 100 seconds, longer than a test waits under it,
    // so the tests decide when it ends by calling CloseFullScreen.
    ads = SimulatedAdService::Install(engine, {.loadSeconds = 0.0, .showSeconds = 100.0});
    RegisterContent(engine, ContentOptions{"Atlantis", ""});
    engine.LoadSceneNow(kGameSceneName);
    Step(2);
  }
  ~GameOverScreenTest() override { Log::SetMinimumLevel(Log::Level::Info); }

  // Sets the health directly and then steps once, so that the run can notice the death. The ad is
  // expected to be up right after this one step.
  void Die() {
    Airplane::instance->health = 0.0f;
    Step();
  }
  // Gives null when no object of that name is found, so callers assert before pressing.
  Button* Control(const char* name) {
    GameObject* o = GameObject::Find(name);
    return o ? o->GetComponent<Button>() : nullptr;
  }
  SimulatedAdService* ads = nullptr;
};

TEST_F(GameOverScreenTest, TheInterstitialComesFirstThenTheResultsCountUp) {
  Game* game = Game::instance.get();
  game->score = 420;
  game->coins = 35;
  game->enemiesDestroyed = 6;
  Die();
  ASSERT_TRUE(ads->fullScreen());
  auto* over = game->gameOverGO->GetComponent<GameOver>();
  ASSERT_TRUE(over);
  Step(300);  // nothing counts under the ad
  EXPECT_EQ(over->scoreText->text, "0");

  ads->CloseFullScreen();
  // The count is given 240 frames to finish and must stop exactly on the run's totals.
  Step(60 * 4);
  EXPECT_EQ(over->scoreText->text, "420");
  EXPECT_EQ(over->coinsText->text, "35");
  EXPECT_EQ(over->enemiesDestroyed->text, "6");
}

TEST_F(GameOverScreenTest, TheScreenLiesUnderTheFadeCovers) {
  Transform* screen = Game::instance->gameOverGO->transform();
  Transform* exit = Game::instance->exitCircle->transform();
  // Sibling indices can only be compared between children of one parent, so this is asserted
  // before the order is.
  ASSERT_EQ(screen->parent(), exit->parent());
  EXPECT_LT(screen->GetSiblingIndex(), exit->GetSiblingIndex());
}

TEST_P(GameOverScreenTest, EachLeaveControlBanksTheRunOnce) {
  // The 100 coins already saved tell adding from overwriting: 100 and the run's 40 make 140, while
  // banking on both presses would give 180.
  Settings::SetInt("Coins", 100);
  Game::instance->coins = 40;
  Die();
  ads->CloseFullScreen();
  Step(30);
  Button* control = Control(GetParam());
  ASSERT_TRUE(control);
  control->onClick.Invoke();
  Step(10);
  control->onClick.Invoke();  // a second press during the transition
  EXPECT_EQ(Settings::GetInt("Coins"), 140);
}

// Each value is both the name of the scene object to press and the ending of the test's name.
INSTANTIATE_TEST_SUITE_P(Controls, GameOverScreenTest, testing::Values("Retry", "Menu"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
