// The revive offer: its text for the revives left, its countdown, and a press that asks for
// the rewarded video, through a whole run of deaths until none are left.
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "core/ReviveButton.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/RunTest.h"

namespace {

class ReviveButtonTest : public RunTest {
 protected:
  void BuildWithButton(SimulatedAdConfig ads = {.loadSeconds = 0.0, .showSeconds = 2.0}) {
    service = SimulatedAdService::Install(engine, ads);
    BuildRun([this] {
      GameObject* o = GameObject::Create("Revive", gameOver->transform());
      revive = o->AddComponent<ReviveButton>();
      revive->secondsToPress = 3.0f;
      revive->butt = GameObject::Create("Button", o->transform())->AddComponent<Button>();
      revive->slider = GameObject::Create("Bar", o->transform())->AddComponent<Slider>();
      revive->revives = GameObject::Create("Text", o->transform())->AddComponent<Text>();
      manager = GameObject::Create("AdManager")->AddComponent<AdManager>();
    });
  }
  // A death, past the interstitial the first one brings.
  void Die() {
    KillPlane();
    service->CloseFullScreen();
    Step();
  }
  // Presses revive and sits through the video.
  void WatchTheVideo() {
    revive->PressButt();
    ASSERT_TRUE(service->fullScreen());
    Step(200);
  }
  SimulatedAdService* service = nullptr;
  ReviveButton* revive = nullptr;
  AdManager* manager = nullptr;
};

TEST_F(ReviveButtonTest, TwoRevivesARunThenTheOfferReadsNo) {
  BuildWithButton();
  Die();
  EXPECT_EQ(revive->revives->text, "2 revives");
  EXPECT_TRUE(revive->butt->interactable);
  WatchTheVideo();
  EXPECT_FALSE(game->dead);
  EXPECT_TRUE(plane->gameObject()->activeSelf());

  Die();
  EXPECT_EQ(revive->revives->text, "1 revive");
  WatchTheVideo();
  EXPECT_FALSE(game->dead);
  EXPECT_EQ(game->timesRevived, 0);

  // The third death: "0 revive" for the first frame, then "no", the button off, the bar empty.
  plane->health = 0.0f;
  Step();
  EXPECT_TRUE(game->dead);
  EXPECT_EQ(revive->revives->text, "no");
  EXPECT_FALSE(revive->butt->interactable);
  EXPECT_FLOAT_EQ(revive->slider->value(), 0.0f);
  EXPECT_FLOAT_EQ(revive->seconds, 0.0f);
}

TEST_F(ReviveButtonTest, TheOfferRunsDownAndStopsWhileTheInterstitialIsUp) {
  BuildWithButton({.loadSeconds = 0.0, .showSeconds = 100.0});
  KillPlane();
  ASSERT_TRUE(service->fullScreen());
  Step(600);  // ten seconds under the interstitial: the offer stands still
  EXPECT_FLOAT_EQ(revive->seconds, 3.0f);
  EXPECT_FLOAT_EQ(revive->slider->maxValue(), 3.0f);
  service->CloseFullScreen();

  Step(120);
  EXPECT_TRUE(revive->butt->interactable);
  EXPECT_NEAR(revive->slider->value(), 1.0f, 0.05f);
  Step(62);
  EXPECT_FALSE(revive->butt->interactable);  // it ran out
  EXPECT_EQ(revive->revives->text, "2 revives");
}

TEST_F(ReviveButtonTest, APressWithNoVideoLoadedDoesNothingAndTheOfferGoesOn) {
  BuildWithButton({.failLoads = true});
  KillPlane();
  Step(30);
  revive->PressButt();
  EXPECT_FALSE(service->fullScreen());
  Step(30);
  EXPECT_TRUE(game->dead);
  EXPECT_NEAR(revive->seconds, 2.0f, 0.05f);
  EXPECT_TRUE(revive->butt->interactable);
}

}  // namespace
