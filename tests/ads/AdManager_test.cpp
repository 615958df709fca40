// The ad manager: which ads each scene asks for, one interstitial per scene visit, the revive
// after every closed video, and a banner that goes with the manager that made it.
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/RunTest.h"

namespace {

class AdManagerTest : public RunTest {
 protected:
  AdManagerTest() { ads = SimulatedAdService::Install(engine, {.loadSeconds = 0.0, .showSeconds = 3.0}); }
  // The run with its manager.
  void BuildRunWithAds() {
    BuildRun([this] { manager = GameObject::Create("AdManager")->AddComponent<AdManager>(); });
  }
  SimulatedAdService* ads = nullptr;
  AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, OnlyTheMenusManagerShowsABannerAndItGoesWithTheManager) {
  // "Menu" is the fixture's first scene: give it a manager, as the game's menu has.
  for (int visit = 0; visit < 3; ++visit) {
    engine.LoadSceneNow("Menu");
    GameObject::Create("AdManager")->AddComponent<AdManager>();
    Step();
    ASSERT_TRUE(AdManager::instance);
    EXPECT_TRUE(AdManager::instance->bannerAd);
    EXPECT_FALSE(ads->bannerVisible());  // shown a second after start
    Step(61);
    EXPECT_TRUE(ads->bannerVisible()) << "visit " << visit;
  }
  // Every menu visit made its own banner and interstitial, and each went with its menu: the
  // last menu's two and the shared video are left.
  EXPECT_EQ(ads->liveAds(), 3);

  // Into the run: the menu's banner is hidden and destroyed with its manager.
  BuildRunWithAds();
  Step(120);
  EXPECT_FALSE(ads->bannerVisible());
  EXPECT_FALSE(manager->bannerAd);
  EXPECT_EQ(ads->liveAds(), 2);
  manager->DisplayBanner();  // no banner of its own: nothing
  manager->hideBannerAd();
  EXPECT_FALSE(ads->bannerVisible());
}

TEST_F(AdManagerTest, ADeathShowsTheInterstitialOnceASceneVisitAndTheVideoStaysReady) {
  BuildRunWithAds();
  ASSERT_TRUE(ads->IsLoaded(manager->interstitialAd));
  KillPlane();
  ASSERT_TRUE(ads->fullScreen());
  EXPECT_EQ(ads->fullScreen()->format, AdFormat::Interstitial);
  EXPECT_TRUE(ads->IsLoaded(manager->rewardVideoAd));  // the reload kept it loaded
  Step(200);  // closes by itself
  ASSERT_FALSE(ads->fullScreen());
  EXPECT_TRUE(game->dead);  // the interstitial's closing revives no one

  game->ReviveAirplane();
  Step();
  KillPlane();
  EXPECT_FALSE(ads->fullScreen());  // the second death of the visit shows none
  EXPECT_TRUE(game->gameOverGO->activeSelf());
}

TEST_F(AdManagerTest, ClosingTheVideoRevivesEvenWhenClosedEarlyAndLoadsTheNext) {
  BuildRunWithAds();
  KillPlane();
  ads->CloseFullScreen();  // the interstitial
  Step(70);
  ASSERT_TRUE(game->dead);
  manager->DisplayVideoAd();
  ASSERT_TRUE(ads->fullScreen());
  ASSERT_EQ(ads->fullScreen()->format, AdFormat::RewardedVideo);
  Step(10);
  ads->CloseFullScreen();  // long before its countdown ends
  EXPECT_TRUE(game->dead);
  Step();
  EXPECT_FALSE(game->dead);
  EXPECT_EQ(game->timesRevived, 1);
  EXPECT_TRUE(plane->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(plane->health, plane->maxHealth);
  EXPECT_TRUE(ads->IsLoaded(manager->rewardVideoAd));
  Step(10);
  EXPECT_EQ(game->timesRevived, 1);  // one closed event, one revive
}

TEST_F(AdManagerTest, ADisabledManagerIsNoLongerTheInstanceNorHearsTheVideo) {
  BuildRunWithAds();
  KillPlane();
  ads->CloseFullScreen();
  Step();
  manager->DisplayVideoAd();
  ASSERT_TRUE(ads->fullScreen());
  manager->gameObject()->SetActive(false);
  EXPECT_FALSE(AdManager::instance);
  ads->CloseFullScreen();
  Step(3);
  EXPECT_TRUE(game->dead);
  EXPECT_EQ(game->timesRevived, 2);
}

// --no-ads: no interstitial at the death, and the revive's video closes at once.
class AdsOffTest : public RunTest {
 protected:
  AdsOffTest() { ads = SimulatedAdService::Install(engine, {.loadSeconds = 1.0, .enabled = false}); }
  SimulatedAdService* ads = nullptr;
};

TEST_F(AdsOffTest, TheDeathShowsNoAdAndTheReviveStillWorks) {
  AdManager* manager = nullptr;
  BuildRun([&manager] { manager = GameObject::Create("AdManager")->AddComponent<AdManager>(); });
  Step(120);
  KillPlane();
  EXPECT_FALSE(ads->fullScreen());
  Step(70);
  manager->DisplayVideoAd();
  EXPECT_FALSE(ads->fullScreen());
  Step();
  EXPECT_FALSE(game->dead);
  EXPECT_EQ(game->timesRevived, 1);
}

}  // namespace
