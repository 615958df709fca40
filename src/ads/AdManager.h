#pragma once

#include <string>

#include "platform/ads/AdHandle.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The game's one contact with the ad network: a banner in the menu, an interstitial at a
// death, and the rewarded video whose closing revives the airplane. One manager lives in each
// scene that shows ads; the others reach it through `instance`.
//
// The banner belongs to the manager that made it: it is hidden when the manager is disabled
// and destroyed with it, so no banner outlives the menu that asked for it.
class AdManager : public Component {
 public:
  // Settings that hold the deployment's identifiers; empty until a deployment sets them.
  static constexpr const char* kAppIdKey = "AdAppId";
  static constexpr const char* kBannerUnitKey = "AdBannerUnit";
  static constexpr const char* kInterstitialUnitKey = "AdInterstitialUnit";
  static constexpr const char* kRewardedVideoUnitKey = "AdRewardedVideoUnit";
  static constexpr const char* kMenuScene = "Menu";

  static inline Ref<AdManager> instance;

  std::string APP_ID;
  AdHandle bannerAd;
  AdHandle interstitialAd;
  AdHandle rewardVideoAd;
  std::string sceneOpen;
  // The ad units, read from the settings on creation.
  std::string bannerUnit, interstitialUnit, rewardedVideoUnit;

  void RequestInterstitial();
  void RequestVideoAd();
  void DisplayBanner();
  void hideBannerAd();
  void DisplayInterstitial();
  void DisplayVideoAd();
  void Events(bool subscribe);
  void RewardHandleOnAdClosed();
  Routine bannerAdIE(float seconds);

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RequestBanner();
  int closedToken_ = 0;
};
