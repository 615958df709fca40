#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The controller's hook for the interstitial shown at a death. The platform has no
// advertisement service and no scene holds an AdManager, so there is never an ad to show:
// DisplayInterstitial does nothing and the run goes straight on to its game-over screen.
// The instance is cleared on disable, so a manager of a scene being left is never called.
class AdManager : public Component {
 public:
  static inline Ref<AdManager> instance;

  void DisplayInterstitial() {}

  void OnEnable() override { instance = this; }
  void OnDisable() override {
    if (instance == this) instance.reset();
  }
};
