// The settings panel: each control applies and stores its setting at once, volumes reach the
// mixer's groups (0 is silence), and the stored levels hold from start-up on.
#include "frontend/SettingsPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/VolumeSettings.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/shake/ShakeStrength.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/EngineTest.h"

namespace {

// Music and SFX are children of Master. The exposed parameter names carry the word "Volume", while
// the store uses the bare names, such as "Music Volume" in the mixer and "Music" in the store.
std::shared_ptr<AudioMixer> GameMixer() {
  auto mixer = std::make_shared<AudioMixer>();
  auto master = mixer->AddGroup("Master");
  mixer->Expose("Master Volume", master);
  mixer->Expose("Music Volume", mixer->AddGroup("Music", master));
  mixer->Expose("SFX Volume", mixer->AddGroup("SFX", master));
  return mixer;
}

// Starts from 1 dB, a level that no test expects, so a parameter that cannot be read is not
// mistaken for a correct result.
float Db(const AudioMixer& mixer, const char* parameter) {
  float db = 1.0f;
  EXPECT_TRUE(mixer.GetFloat(parameter, db)) << parameter;
  return db;
}

class SettingsPanelTest : public EngineTest {
 protected:
  SettingsPanelTest() { Settings::UseInMemory(); }

  // The component sits on the root, which stays active, and only the child screen is switched on
  // and off. Values that the controls should show must be in the store before the panel is opened.
  void Build() {
    GameObject* root = GameObject::Create("Settings");
    GameObject* screen = GameObject::Create("Panel", root->transform());
    panel = root->AddComponent<SettingsPanel>();
    panel->panel = screen;
    panel->mixer = mixer;
    panel->musicVolume = GameObject::Create("Music", screen->transform())->AddComponent<Slider>();
    panel->screenShake = GameObject::Create("Shake", screen->transform())->AddComponent<Slider>();
    // Whole numbers from 0 to 2 give the slider three positions, one for each shake level; the
    // tests name 0 "Off" and 1 "Half".
    panel->screenShake->SetMaxValue(2.0f);
    panel->screenShake->SetWholeNumbers(true);
    panel->screenShakeValue = GameObject::Create("Shake Value", screen->transform())->AddComponent<Text>();
    panel->fullscreen = GameObject::Create("Fullscreen", screen->transform())->AddComponent<Toggle>();
    panel->adsEnabled = GameObject::Create("Ads", screen->transform())->AddComponent<Toggle>();
    // Records each call in order, so a test can check both the value passed on and how often it
    // was passed.
    panel->applyAds = [this](bool on) { adsTold.push_back(on); };
    screen->SetActive(false);
    Step();
  }

  std::shared_ptr<AudioMixer> mixer = GameMixer();
  SettingsPanel* panel = nullptr;
  std::vector<bool> adsTold;
};

TEST_F(SettingsPanelTest, VolumesReachTheMixerAndTheStoreAndZeroIsSilence) {
  Build();
  struct Case {
    float value;
    float db;
  };
  // The level is 20 * log10(value): 0.5 gives -6.0206 dB and 1 gives 0 dB. Zero has no logarithm,
  // so it maps to the floor of -80 dB. Values outside the range are clamped before they are
  // stored: -3 acts as 0 and 7 acts as 1.
  for (Case c : {Case{1.0f, 0.0f}, Case{0.5f, -6.0206f}, Case{0.0f, -80.0f}, Case{-3.0f, -80.0f}, Case{7.0f, 0.0f}}) {
    panel->SetVolume(VolumeSettings::kMusic, c.value);
    EXPECT_NEAR(Db(*mixer, "Music Volume"), c.db, 1e-3) << c.value;
    EXPECT_EQ(Settings::GetFloat("Music"), std::clamp(c.value, 0.0f, 1.0f)) << "the position is stored, not the decibels";
  }
  EXPECT_EQ(Db(*mixer, "Master Volume"), 0.0f) << "the other groups are left alone";
}

TEST_F(SettingsPanelTest, StoredLevelsHoldFromStartUpAndShowWhenOpened) {
  Settings::SetFloat("Master", 0.25f);
  Settings::SetFloat("SFX", std::nanf(""));  // an edited store
  Settings::SetFloat("Music", 0.0f);
  // Runs before any panel exists, so the levels depend on the store and the mixer alone. For
  // Master, 20 * log10(0.25) is -12.041 dB.
  VolumeSettings::ApplyStored(*mixer);
  EXPECT_NEAR(Db(*mixer, "Master Volume"), -12.041f, 1e-3);
  // NaN compares false with both bounds, so std::clamp alone would let it through. The expected
  // result is full volume, 0 dB.
  EXPECT_EQ(Db(*mixer, "SFX Volume"), 0.0f);
  EXPECT_EQ(Db(*mixer, "Music Volume"), -80.0f);

  // Written before Build and Open, so that the controls have to take these values from the store;
  // the shake slider and its label must agree on level 1.
  Settings::SetInt(ShakeStrength::kSettingKey, 1);
  Settings::SetInt(SettingsPanel::kAdsEnabledKey, 0);
  Build();
  panel->Open();
  EXPECT_TRUE(panel->isOpen());
  EXPECT_EQ(panel->musicVolume->value(), 0.0f);
  EXPECT_EQ(panel->screenShake->value(), 1.0f);
  EXPECT_EQ(panel->screenShakeValue->text, "Half");
  EXPECT_FALSE(panel->adsEnabled->isOn());
  input().TapKey(Key::Escape);
  Step();
  EXPECT_FALSE(panel->isOpen());
}

TEST_F(SettingsPanelTest, ShakeFullscreenAndAdsAreAppliedAndStored) {
  Build();
  panel->Open();
  panel->SetScreenShake(0);
  // The default of -1 is returned only for an absent key, which tells a stored 0 apart from
  // nothing stored.
  EXPECT_EQ(Settings::GetInt(ShakeStrength::kSettingKey, -1), 0);
  EXPECT_EQ(panel->screenShakeValue->text, "Off");
  panel->SetScreenShake(9);  // no such level: nothing changes
  EXPECT_EQ(Settings::GetInt(ShakeStrength::kSettingKey, -1), 0);

  panel->SetAdsEnabled(false);
  EXPECT_EQ(Settings::GetInt(SettingsPanel::kAdsEnabledKey, -1), 0);
  EXPECT_EQ(adsTold, std::vector<bool>{false});

  // A window that refuses to fill the display: the switch shows what it did.
  std::vector<bool> asked;
  // The return value reports the state the window ended in, and the toggle follows that and not
  // the request. The lambda holds a reference to a local vector, so it has to be replaced before
  // the test returns, which the null switch below does.
  Application::SetFullscreenSwitch([&asked](bool on) {
    asked.push_back(on);
    return false;
  });
  panel->SetFullscreen(true);
  EXPECT_EQ(asked, std::vector<bool>{true});
  EXPECT_FALSE(panel->fullscreen->isOn());
  // F11 while the panel is open: the switch follows the window.
  Application::SetFullscreenSwitch(nullptr);
  // This call goes past the panel, so the toggle can only learn of it by looking at the window's
  // state during the next frame.
  Application::SetFullscreen(true);
  Step();
  EXPECT_TRUE(panel->fullscreen->isOn());
}

}  // namespace
