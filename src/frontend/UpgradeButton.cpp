/*
 * Spends upgrade points on one statistic, drawing on Game's budget or, with multiplayer set, on
 * the local player's. Both paths check all their gates before changing anything, so a refused
 * press leaves the counts alone. Update carries the count over to the slider.
 */
#include "frontend/UpgradeButton.h"

#include "audio/AudioManager.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "online/MultiplayerPlayer.h"
#include "platform/ui/Slider.h"

void UpgradeButton::Awake() {
  upgradePoints = 0;
  if (slider) {
    slider->SetMaxValue(static_cast<float>(kMaxPoints));
    slider->SetValue(0.0f);
  }
}

void UpgradeButton::Update() {
  if (slider && slider->value() != static_cast<float>(upgradePoints)) {
    slider->SetValue(static_cast<float>(upgradePoints));
  }
}

void UpgradeButton::Upgrade() {
  if (multiplayer) {
    UpgradeOnline();
    return;
  }
  Game* g = Game::instance.get();
  if (!g) return;
  if (upgradePoints > kMaxPoints - 1) return;
  if (g->upgradesLeft < 1) return;
  // A purchase moves one point from left to spent, so the sum stays the same: 2 left and 3 spent
  // pass a maximum of 5 before and after.
  if (g->upgradesLeft + g->currentUpgrades > g->maxUpgrades) return;
  if (AudioManager::instance) AudioManager::instance->PlaySound(upgradeSound, nullptr);
  g->currentUpgrades += 1;
  // Raised before the airplane's Upgrade call, so that Level already includes the new point by
  // then.
  upgradePoints += 1;
  if (Airplane::instance) Airplane::instance->Upgrade();
  g->upgradesLeft -= 1;
  g->UpdateUI();
}

void UpgradeButton::UpgradeOnline() {
  // The local player holds the budget online; without one in the match nothing is sold.
  MultiplayerPlayer* p = MultiplayerPlayer::instance.get();
  if (!p || upgradePoints > kMaxPoints - 1) return;
  if (p->upgradesLeft < 1 || p->upgradesLeft + p->currentUpgrades > p->maxUpgrades) return;
  p->currentUpgrades += 1;
  upgradePoints += 1;
  p->Upgrade();
  p->upgradesLeft -= 1;
}
