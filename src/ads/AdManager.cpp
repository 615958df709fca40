#include "ads/AdManager.h"

#include "core/Game.h"
#include "platform/ads/AdService.h"
#include "platform/engine/Engine.h"
#include "platform/settings/Settings.h"

void AdManager::Awake() {
  instance = this;
  APP_ID = Settings::GetString(kAppIdKey);
  bannerUnit = Settings::GetString(kBannerUnitKey);
  interstitialUnit = Settings::GetString(kInterstitialUnitKey);
  rewardedVideoUnit = Settings::GetString(kRewardedVideoUnitKey);
}

void AdManager::Start() {
  if (AdService* ads = AdService::current()) ads->Initialize([] {});
  RequestInterstitial();
  RequestVideoAd();
  Events(true);
  sceneOpen = SceneManager::activeSceneName();
  if (sceneOpen == kMenuScene) {
    RequestBanner();
    StartRoutine(bannerAdIE(1.0f));
  }
}

void AdManager::OnDisable() {
  Events(false);
  hideBannerAd();
  if (instance == this) instance.reset();
}

// The manager's own ads go with it; the shared video stays for the next scene's manager.
void AdManager::OnDestroy() {
  if (AdService* ads = AdService::current()) {
    if (bannerAd) ads->Destroy(bannerAd);
    if (interstitialAd) ads->Destroy(interstitialAd);
  }
  bannerAd = {};
  interstitialAd = {};
}

void AdManager::RequestBanner() {
  AdService* ads = AdService::current();
  if (!ads) return;
  // A manager makes one banner; asking again reloads the one it has.
  if (!bannerAd) bannerAd = ads->Create(AdFormat::Banner);
  ads->Load(bannerAd, bannerUnit);
}

void AdManager::RequestInterstitial() {
  AdService* ads = AdService::current();
  if (!ads) return;
  // The old interstitial has been shown or never will be; the new one replaces it.
  if (interstitialAd) ads->Destroy(interstitialAd);
  interstitialAd = ads->Create(AdFormat::Interstitial);
  ads->Load(interstitialAd, interstitialUnit);
}

void AdManager::RequestVideoAd() {
  AdService* ads = AdService::current();
  if (!ads) return;
  AdHandle video = ads->SharedRewardedVideo();
  // The network may have made a fresh shared video; a subscription follows it there.
  if (closedToken_ && !(video == rewardVideoAd)) {
    Events(false);
    rewardVideoAd = video;
    Events(true);
  }
  rewardVideoAd = video;
  ads->Load(rewardVideoAd, rewardedVideoUnit);
}

void AdManager::DisplayBanner() {
  if (AdService* ads = AdService::current(); ads && bannerAd) ads->Show(bannerAd);
}

void AdManager::hideBannerAd() {
  if (AdService* ads = AdService::current(); ads && bannerAd) ads->Hide(bannerAd);
}

void AdManager::DisplayInterstitial() {
  AdService* ads = AdService::current();
  if (!ads || !interstitialAd || !ads->IsLoaded(interstitialAd)) return;
  ads->Show(interstitialAd);
  // No new interstitial is asked for, so a scene visit shows one at most.
  RequestVideoAd();
}

void AdManager::DisplayVideoAd() {
  AdService* ads = AdService::current();
  if (!ads || !rewardVideoAd || !ads->IsLoaded(rewardVideoAd)) return;
  ads->Show(rewardVideoAd);
}

void AdManager::Events(bool subscribe) {
  AdService* ads = AdService::current();
  if (!ads) return;
  if (closedToken_) ads->RemoveClosedListener(closedToken_);
  closedToken_ = 0;
  if (!subscribe || !rewardVideoAd) return;
  closedToken_ = ads->AddClosedListener(rewardVideoAd, [ref = Ref<AdManager>(this)] {
    if (ref) ref->RewardHandleOnAdClosed();
  });
}

void AdManager::RewardHandleOnAdClosed() {
  RequestVideoAd();
  // Closed early or watched to the end, the video has been shown and the revive follows.
  if (Game::instance) Game::instance->ReviveAirplane();
}

Routine AdManager::bannerAdIE(float seconds) {
  co_await Wait(seconds);
  DisplayBanner();
}
