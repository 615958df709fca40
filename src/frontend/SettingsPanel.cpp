/*
 * Carries the settings between the store, the controls and the systems they drive. ShowStored
 * fills the controls without notifying, so that showing a value is not taken for a change by the
 * player. The setters go the other way: they take a new value, pass it on and bring the text
 * beside the control up to date where there is one. While the panel is open, Update keeps the
 * fullscreen toggle in line with the window.
 */
#include "frontend/SettingsPanel.h"

#include "frontend/VolumeSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/settings/Settings.h"
#include "platform/shake/ShakeStrength.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

// A stored number that matches no level becomes the default here, so the slider and the word
// beside it agree.
int StoredShake() {
  int stored = Settings::GetInt(ShakeStrength::kSettingKey, static_cast<int>(ShakeStrength::kDefault));
  return static_cast<int>(ShakeStrength::FromInt(stored).value_or(ShakeStrength::kDefault));
}

}  // namespace

std::string SettingsPanel::ShakeName(int level) {
  switch (ShakeStrength::FromInt(level).value_or(ShakeStrength::kDefault)) {
    case ShakeStrength::Level::Off:
      return "Off";
    case ShakeStrength::Level::Half:
      return "Half";
    case ShakeStrength::Level::Full:
      // Full shares the return after the switch, which also gives the function a result on every
      // path.
      break;
  }
  return "Full";
}

void SettingsPanel::Awake() { ShowStored(); }

void SettingsPanel::ShowStored() {
  if (masterVolume) masterVolume->SetValueWithoutNotify(VolumeSettings::Stored(VolumeSettings::kMaster));
  if (musicVolume) musicVolume->SetValueWithoutNotify(VolumeSettings::Stored(VolumeSettings::kMusic));
  if (effectsVolume) effectsVolume->SetValueWithoutNotify(VolumeSettings::Stored(VolumeSettings::kEffects));
  if (radioVolume) radioVolume->SetValueWithoutNotify(VolumeSettings::Stored(VolumeSettings::kRadio));
  int shake = StoredShake();
  if (screenShake) screenShake->SetValueWithoutNotify(static_cast<float>(shake));
  if (screenShakeValue) screenShakeValue->text = ShakeName(shake);
  if (fullscreen) fullscreen->SetIsOnWithoutNotify(Application::fullscreen());
  // A missing key counts as on, and so does any stored number other than 0.
  if (adsEnabled) adsEnabled->SetIsOnWithoutNotify(Settings::GetInt(kAdsEnabledKey, 1) != 0);
  int bots = StoredBotFill();
  if (botFill) botFill->SetValueWithoutNotify(static_cast<float>(bots));
  if (botFillValue) botFillValue->text = BotFillName(bots);
}

int SettingsPanel::StoredBotFill() {
  int stored = Settings::GetInt(kBotFillKey, kDefaultBotFill);
  // Clamped on reading, so a stored 35 gives 20 and a stored -3 gives 0, whatever wrote it.
  return stored < 0 ? 0 : stored > kMaxBotFill ? kMaxBotFill : stored;
}

std::string SettingsPanel::BotFillName(int players) {
  // A room of one is its maker alone: a fill of 1 seats no bot either.
  return players <= 1 ? "Off" : std::to_string(players);
}

void SettingsPanel::SetBotFill(int players) {
  // Out of range is refused here, not clamped: a 21 leaves both the store and the label as they
  // were.
  if (players < 0 || players > kMaxBotFill) return;
  Settings::SetInt(kBotFillKey, players);
  if (botFillValue) botFillValue->text = BotFillName(players);
}

void SettingsPanel::Open() {
  // Filled before the panel appears, since the store or the window may have changed since Awake.
  ShowStored();
  if (panel) panel->SetActive(true);
}

void SettingsPanel::Close() {
  if (panel) panel->SetActive(false);
}

bool SettingsPanel::isOpen() const { return panel && panel->activeInHierarchy(); }

void SettingsPanel::SetVolume(std::string_view key, float value) {
  if (mixer) VolumeSettings::Set(*mixer, key, value);
}

void SettingsPanel::SetScreenShake(int level) {
  auto chosen = ShakeStrength::FromInt(level);
  // A number that is no level changes neither the store nor the label.
  if (!chosen) return;
  Settings::SetInt(ShakeStrength::kSettingKey, static_cast<int>(*chosen));
  if (screenShakeValue) screenShakeValue->text = ShakeName(level);
}

void SettingsPanel::SetFullscreen(bool on) {
  Application::SetFullscreen(on);
  // The window may refuse; the toggle shows what it did.
  if (fullscreen) fullscreen->SetIsOnWithoutNotify(Application::fullscreen());
}

void SettingsPanel::SetAdsEnabled(bool on) {
  Settings::SetInt(kAdsEnabledKey, on ? 1 : 0);
  // The callback is optional, and calling an empty std::function would throw. The choice is stored
  // first, so it is kept without one.
  if (applyAds) applyAds(on);
}

void SettingsPanel::Update() {
  if (!isOpen()) return;
  // Written only on a difference, so an unchanged toggle is left alone each frame.
  if (fullscreen && fullscreen->isOn() != Application::fullscreen()) fullscreen->SetIsOnWithoutNotify(Application::fullscreen());
  if (closeOnEscape && Input::GetKeyDown(Key::Escape)) Close();
}
