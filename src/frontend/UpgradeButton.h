#pragma once

#include "shared/AirplaneStats.h"
#include "shared/Sound.h"
#include "frontend/Upgrade.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Slider;

// One statistic of the upgrade screen: counts the points spent on it, 0 to 8.
class UpgradeButton : public Component {
 public:
  static constexpr int kMaxPoints = 8;

  float influence = 1.0f;
  Ref<Slider> slider;
  int upgradePoints = 0;
  ::Upgrade whichUpgrade = ::Upgrade::HealthRegen;
  Sound upgradeSound;
  bool multiplayer = false;

  // Spends one point on this statistic if the gates allow it.
  void Upgrade();
  // What the statistics computation reads of this button.
  UpgradeLevel Level() const { return {influence, upgradePoints}; }

  void Awake() override;
  void Update() override;

 private:
  void UpgradeOnline();
};
