// The simulated ad network: loading, showing one full-screen ad at a time, one closed event
// per shown ad in a later frame, and the game's frames standing still under the overlay.
#include <gtest/gtest.h>

#include "platform/ads/AdOverlay.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

// Counts what the game's frame does, and runs a routine that ticks once a second.
class FrameCounter : public Component {
 public:
  int updates = 0, fixedUpdates = 0, ticks = 0;
  void Start() override { StartRoutine(Tick()); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedUpdates; }
  Routine Tick() {
    while (true) {
      co_await Wait(1.0);
      ++ticks;
    }
  }
};

// Stands for the network client: a service that must go on while the game stands still.
class ServiceCounter : public EngineSystem {
 public:
  int serviced = 0;
  void OnServiceEvents() override { ++serviced; }
};

class SimulatedAdServiceTest : public EngineTest {
 protected:
  SimulatedAdService* Install(SimulatedAdConfig config = {}) {
    ads = SimulatedAdService::Install(engine, config);
    return ads;
  }
  // An interstitial loaded for `unit`, and the number of times its closed event came.
  AdHandle LoadedInterstitial(const std::string& unit = "unit-1") {
    AdHandle ad = ads->Create(AdFormat::Interstitial);
    ads->Load(ad, unit);
    ads->AddClosedListener(ad, [this] { ++closed; });
    return ad;
  }
  SimulatedAdService* ads = nullptr;
  int closed = 0;
};

TEST_F(SimulatedAdServiceTest, AnAdLoadsAfterTheConfiguredTimeAndARequestWhileLoadedKeepsIt) {
  Install({.loadSeconds = 1.0});
  AdHandle video = ads->SharedRewardedVideo();
  EXPECT_EQ(ads->SharedRewardedVideo(), video);  // one shared object
  ads->Load(video, "video-unit");
  EXPECT_FALSE(ads->IsLoaded(video));
  EXPECT_FALSE(ads->Show(video));  // not loaded: not shown
  Step(30);
  ads->Load(video, "video-unit");  // asking again while loading does not start over
  Step(31);
  EXPECT_TRUE(ads->IsLoaded(video));
  ads->Load(video, "video-unit");
  EXPECT_TRUE(ads->IsLoaded(video));

  // With no load time the ad is ready at once.
  SimulatedAdService instant({.loadSeconds = 0.0});
  AdHandle ad = instant.Create(AdFormat::Interstitial);
  instant.Load(ad, "u");
  EXPECT_TRUE(instant.IsLoaded(ad));
}

TEST_F(SimulatedAdServiceTest, EachShownAdClosesOnceInALaterFrameAndOnlyOneShowsAtATime) {
  Install({.showSeconds = 2.0});
  AdHandle first = LoadedInterstitial("interstitial-unit");
  AdHandle second = LoadedInterstitial();
  ASSERT_TRUE(ads->Show(first));
  EXPECT_FALSE(ads->IsLoaded(first));    // shown ads are used up
  EXPECT_FALSE(ads->Show(second));       // one at a time
  EXPECT_FALSE(ads->Show(first));
  ASSERT_TRUE(ads->fullScreen());
  EXPECT_EQ(ads->fullScreen()->unitId, "interstitial-unit");

  ads->CloseFullScreen();
  ads->CloseFullScreen();  // nothing is up any more
  EXPECT_EQ(closed, 0);    // never inside the call that closed it
  Step();
  EXPECT_EQ(closed, 1);
  Step(10);
  EXPECT_EQ(closed, 1);

  // Left alone, the countdown closes it, and the event follows a frame later.
  ASSERT_TRUE(ads->Show(second));
  Step(120);
  EXPECT_FALSE(ads->fullScreen());
  Step();
  EXPECT_EQ(closed, 2);
}

TEST_F(SimulatedAdServiceTest, UnderAFullScreenAdTheGamesFramesStandStillWhileServicesGoOn) {
  Install({.showSeconds = 100.0});
  auto* network = engine.AddSystem(std::make_unique<ServiceCounter>());
  auto* counter = GameObject::Create("Counter")->AddComponent<FrameCounter>();
  Step(90);  // 1.5 s: one tick
  ASSERT_EQ(counter->ticks, 1);
  AdHandle ad = LoadedInterstitial();
  ASSERT_TRUE(ads->Show(ad));
  int updates = counter->updates, fixed = counter->fixedUpdates, serviced = network->serviced;
  float scaled = Time::time();

  Step(300);  // five seconds under the ad
  EXPECT_EQ(counter->updates, updates);
  EXPECT_EQ(counter->fixedUpdates, fixed);
  EXPECT_EQ(counter->ticks, 1);  // the routine's wait did not run down
  EXPECT_FLOAT_EQ(Time::time(), scaled);
  EXPECT_EQ(network->serviced, serviced + 300);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);  // not done by the time scale

  // Time picks up where it stood: the tick due at 2 s comes half a second after the close.
  ads->CloseFullScreen();
  Step(28);
  EXPECT_EQ(counter->ticks, 1);
  Step(4);
  EXPECT_EQ(counter->ticks, 2);
  EXPECT_GT(counter->updates, updates);
  EXPECT_NEAR(Time::time(), scaled + 32.0f / 60.0f, 1e-4);
}

TEST_F(SimulatedAdServiceTest, TheOverlayTakesEveryPressAndItsCloseControlClosesIt) {
  Install({.showSeconds = 100.0});
  EventSystem::Install(engine);
  Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  canvas->gameObject()->AddComponent<RectTransform>()->Stretch();
  auto* rect = GameObject::Create("Button", canvas->transform())->AddComponent<RectTransform>();
  rect->Stretch();
  auto* image = rect->gameObject()->AddComponent<Image>();
  auto* button = rect->gameObject()->AddComponent<Button>();
  button->targetGraphic = image;
  int clicks = 0;
  button->onClick.AddListener([&clicks] { ++clicks; });
  Step();
  auto click = [this](glm::vec2 at) {
    input().MoveTo(at);
    input().Press();
    Step();
    input().Release();
    Step();
  };
  click({960, 540});
  ASSERT_EQ(clicks, 1);  // the button is there to be clicked

  AdHandle ad = LoadedInterstitial();
  ASSERT_TRUE(ads->Show(ad));
  click({960, 540});
  EXPECT_EQ(clicks, 1);  // the game's button never heard it
  EXPECT_TRUE(ads->fullScreen());

  ScreenRect close = AdOverlay::CloseRect();
  click({close.x + close.width / 2, close.y + close.height / 2});
  EXPECT_FALSE(ads->fullScreen());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(clicks, 1);  // nor did the press that closed the ad
}

TEST_F(SimulatedAdServiceTest, WithAdsOffNoBannerOrInterstitialShowsAndTheVideoClosesAtOnce) {
  Install({.loadSeconds = 1.0, .enabled = false});
  AdHandle banner = ads->Create(AdFormat::Banner);
  ads->Load(banner, "banner-unit");
  ads->Show(banner);
  AdHandle interstitial = LoadedInterstitial();
  AdHandle video = ads->SharedRewardedVideo();
  ads->Load(video, "video-unit");
  int videoClosed = 0;
  ads->AddClosedListener(video, [&videoClosed] { ++videoClosed; });
  Step(120);
  EXPECT_FALSE(ads->bannerVisible());
  EXPECT_FALSE(ads->Show(interstitial));

  ASSERT_TRUE(ads->IsLoaded(video));  // at once, with no load time
  ASSERT_TRUE(ads->Show(video));
  EXPECT_FALSE(ads->fullScreen());
  EXPECT_FALSE(ads->SuspendsGameFrames());
  Step();
  EXPECT_EQ(videoClosed, 1);
  EXPECT_EQ(closed, 0);
}

TEST_F(SimulatedAdServiceTest, AnAdThatFailsToLoadIsNeverShown) {
  Install({.failLoads = true});
  AdHandle ad = LoadedInterstitial();
  Step(120);
  EXPECT_FALSE(ads->IsLoaded(ad));
  EXPECT_FALSE(ads->Show(ad));
  EXPECT_FALSE(ads->SuspendsGameFrames());
}

TEST_F(SimulatedAdServiceTest, ADestroyedAdNamesNothingAndItsListenersGo) {
  Install();
  AdHandle banner = ads->Create(AdFormat::Banner);
  ads->Load(banner, "banner-unit");
  ads->Show(banner);
  EXPECT_TRUE(ads->bannerVisible());
  EXPECT_EQ(ads->bannerUnit(), "banner-unit");
  ads->Hide(banner);
  EXPECT_FALSE(ads->bannerVisible());
  ads->Show(banner);
  ads->Destroy(banner);
  EXPECT_FALSE(ads->bannerVisible());
  EXPECT_FALSE(ads->IsLoaded(banner));
  EXPECT_FALSE(ads->Show(banner));

  AdHandle ad = LoadedInterstitial();
  ASSERT_TRUE(ads->Show(ad));
  ads->CloseFullScreen();
  ads->Destroy(ad);  // before the event is delivered: no one hears it
  Step(2);
  EXPECT_EQ(closed, 0);
  EXPECT_EQ(ads->liveAds(), 0);
}

}  // namespace
