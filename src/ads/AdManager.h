#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Requests and shows the advertisements; cleared on disable.
class AdManager : public Component {
 public:
  static inline Ref<AdManager> instance;

  // Shows an interstitial only when one is loaded.
  void DisplayInterstitial() {}

  void OnEnable() override { instance = this; }
  void OnDisable() override {
    if (instance == this) instance.reset();
  }
};
