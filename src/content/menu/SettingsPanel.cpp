/*
 * Builds the settings pop-up and wires its controls to the SettingsPanel component.
 * BuildSettingsPanel makes a root that stays active, with a hidden backdrop under it that holds
 * the panel, and BuildRows stacks the rows in it. A slider or switch reports a change to its
 * listener, which calls a SettingsPanel setter or, for the volumes, a Volume on the slider itself.
 * The rows store their controls in the SettingsPanel's fields, and the volume rows read its mixer,
 * so the component and its mixer must be set up before BuildRows runs.
 */
#include "content/menu/SettingsPanel.h"

#include <string>
#include <string_view>

#include "content/kit/Kit.h"
#include "content/kit/Mixer.h"
#include "effects/Volume.h"
#include "frontend/SettingsPanel.h"
#include "frontend/VolumeSettings.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using Kit::kCentre;
using Kit::kTopLeft;
using Kit::Rgb;

constexpr float kPanelWidth = 900.0f;
constexpr float kPanelHeight = 800.0f;
constexpr float kRowHeight = 68.0f;
constexpr float kFirstRow = 240.0f;  // above the panel's centre
constexpr float kLabelX = -400.0f;   // left edge of the labels, from the centre
constexpr float kControlX = 30.0f;   // left edge of the controls
constexpr float kSliderWidth = 300.0f;

// Rows count down from 0 at the top. Row 0 is at 240 and row 7 at 240 - 7 * 68 = -236, so its
// lower edge at -270 just clears the BACK button, whose top is at -320 + 42 = -278. One more row
// needs a taller panel or a smaller kRowHeight.
float RowY(int row) { return kFirstRow - kRowHeight * static_cast<float>(row); }

// The text is placed by its centre, so half its width of 400 is added to kLabelX: the label runs
// from -400 to 0 and leaves a gap of 30 before the controls.
void Label(Transform* panel, const std::string& text, int row) {
  Kit::MakeText(text + " Label", panel, text, 34, glm::vec2(0.5f), glm::vec2(kLabelX + 200.0f, RowY(row)),
                glm::vec2(400, 60), TextAlign::MiddleLeft, Rgb(0xdfe8ff), false);
}

// A slider the player drags: track, fill, and a handle whose centre stays on the track.
Slider* DraggableSlider(Transform* panel, const std::string& name, int row) {
  Image* fill = nullptr;
  Slider* slider = Kit::MakeBar(name, panel, glm::vec2(0.5f), glm::vec2(kControlX + kSliderWidth * 0.5f, RowY(row)),
                                glm::vec2(kSliderWidth, 28), Rgb(0x56c271), &fill);
  auto* track = slider->GetComponent<Image>();
  // Kit's bar also serves as a plain gauge, so what dragging needs is switched on here: the track
  // takes the pointer and the slider accepts input.
  track->raycastTarget = true;
  slider->interactable = true;
  slider->targetGraphic = track;
  // The area for the handle is 40 narrower than the track, 260 against 300, which leaves 20 free
  // at either end for half of the handle's width.
  RectTransform* slide = Kit::MakeRect(name + " Slide Area", track->transform(), glm::vec2(0.5f), glm::vec2(0),
                                       glm::vec2(kSliderWidth - 40.0f, 0));
  // Anchored to the track's bottom and top with a height of 0 added, the area takes the track's
  // full height. Both x anchors stay at the middle, so its width remains the fixed 260.
  slide->anchorMin = glm::vec2(0.5f, 0.0f);
  slide->anchorMax = glm::vec2(0.5f, 1.0f);
  Image* handle = Kit::MakeImage(name + " Handle", slide->transform(), "Sprites/UiSliderHandle", glm::vec2(0.5f),
                                 glm::vec2(0), glm::vec2(44, 16));
  // The handle is left out of hit tests, so a press on it lands on the track, which carries the
  // Slider.
  handle->raycastTarget = false;
  slider->handleRect = handle->rectTransform();
  return slider;
}

// The slider's Volume remembers its position and drives the mixer level of `key`.
Slider* VolumeRow(SettingsPanel* settings, Transform* panel, const std::string& label, std::string_view key, int row) {
  Label(panel, label, row);
  Slider* slider = DraggableSlider(panel, label, row);
  auto* volume = slider->gameObject()->AddComponent<Volume>();
  // Copied from the SettingsPanel at this moment: a mixer assigned to it later would not reach
  // this row.
  volume->mixer = settings->mixer;
  volume->slider = slider;
  volume->audioMixerVolume = std::string(key);
  // The new value is not passed on, because the Volume has the slider and can read the position
  // from it.
  slider->onValueChanged.AddListener([ref = Ref<Volume>(volume)](float) {
    if (ref) ref->setVolume();
  });
  return slider;
}

// The range is set before the listener is added, so an adjustment made by these two calls can't
// reach SetScreenShake as if the player had chosen it. With whole numbers on, the cast to int
// loses no fraction.
void ShakeRow(SettingsPanel* settings, Transform* panel, int row) {
  Label(panel, "Screen shake", row);
  Slider* slider = DraggableSlider(panel, "Screen Shake", row);
  slider->SetMaxValue(2.0f);
  slider->SetWholeNumbers(true);
  slider->onValueChanged.AddListener([ref = Ref<SettingsPanel>(settings)](float v) {
    if (ref) ref->SetScreenShake(static_cast<int>(v));
  });
  settings->screenShake = slider;
  // The value's box is centred at 30 + 300 + 80 = 410 and is 130 wide, so it begins at 345, 15
  // past the end of the track. It starts empty and is filled through the SettingsPanel.
  settings->screenShakeValue = Kit::MakeText("Screen Shake Value", panel, "", 30, glm::vec2(0.5f),
                                             glm::vec2(kControlX + kSliderWidth + 80.0f, RowY(row)), glm::vec2(130, 60),
                                             TextAlign::MiddleCenter, Rgb(0xffe07a));
}

void BotFillRow(SettingsPanel* settings, Transform* panel, int row) {
  Label(panel, "FFA bots (room of)", row);
  Slider* slider = DraggableSlider(panel, "Bot Fill", row);
  // The top of the range comes from SettingsPanel, so the slider can't offer a number above the
  // limit declared there.
  slider->SetMaxValue(static_cast<float>(SettingsPanel::kMaxBotFill));
  slider->SetWholeNumbers(true);
  slider->onValueChanged.AddListener([ref = Ref<SettingsPanel>(settings)](float v) {
    if (ref) ref->SetBotFill(static_cast<int>(v));
  });
  settings->botFill = slider;
  settings->botFillValue = Kit::MakeText("Bot Fill Value", panel, "", 30, glm::vec2(0.5f),
                                         glm::vec2(kControlX + kSliderWidth + 80.0f, RowY(row)), glm::vec2(130, 60),
                                         TextAlign::MiddleCenter, Rgb(0xffe07a));
}

// Makes the look and the Toggle, and leaves the listener to the caller. The box is centred 56
// right of kControlX, half its width, which lines its left edge up with the sliders' tracks.
Toggle* SwitchRow(Transform* panel, const std::string& label, int row) {
  Label(panel, label, row);
  Image* box = Kit::MakeImage(label + " Switch", panel, "Sprites/UiToggleOff", glm::vec2(0.5f),
                              glm::vec2(kControlX + 56.0f, RowY(row)), glm::vec2(112, 56));
  Image* on = Kit::MakeImage("On", box->transform(), "Sprites/UiToggleOn", glm::vec2(0.5f), glm::vec2(0),
                             glm::vec2(112, 56));
  // The "On" picture covers the whole box, so it must let presses through to the box that carries
  // the Toggle.
  on->raycastTarget = false;
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->targetGraphic = box;
  toggle->graphic = on;
  return toggle;
}

// The last argument is the row's place from the top. The numbers have to stay distinct, or two
// rows would be drawn over each other.
void BuildRows(SettingsPanel* settings, Transform* panel) {
  settings->masterVolume = VolumeRow(settings, panel, "Master volume", VolumeSettings::kMaster, 0);
  settings->musicVolume = VolumeRow(settings, panel, "Music volume", VolumeSettings::kMusic, 1);
  settings->effectsVolume = VolumeRow(settings, panel, "Effects volume", VolumeSettings::kEffects, 2);
  settings->radioVolume = VolumeRow(settings, panel, "Radio volume", VolumeSettings::kRadio, 3);
  ShakeRow(settings, panel, 4);
  Toggle* fullscreen = SwitchRow(panel, "Fullscreen (F11)", 5);
  fullscreen->onValueChanged.AddListener([ref = Ref<SettingsPanel>(settings)](bool on) {
    if (ref) ref->SetFullscreen(on);
  });
  settings->fullscreen = fullscreen;
  Toggle* ads = SwitchRow(panel, "Show ads", 6);
  ads->onValueChanged.AddListener([ref = Ref<SettingsPanel>(settings)](bool on) {
    if (ref) ref->SetAdsEnabled(on);
  });
  settings->adsEnabled = ads;
  BotFillRow(settings, panel, 7);
}

}  // namespace

SettingsPanel* BuildSettingsPanel(Transform* canvas, bool withOpenButton) {
  GameObject* root = GameObject::Create("Settings", canvas);
  // Stretched over the canvas, so that the top-left anchor of the open button means the corner of
  // the screen.
  root->AddComponent<RectTransform>()->Stretch();
  auto* settings = root->AddComponent<SettingsPanel>();
  settings->mixer = Mixer::Get();
  // The ad service is looked up at each change and not stored, so an engine without one simply
  // ignores the switch.
  settings->applyAds = [](bool on) {
    if (auto* ads = Engine::Current().GetSystem<SimulatedAdService>()) ads->SetEnabled(on);
  };
  // The button hangs on the root and not on the backdrop, so it remains when the panel is hidden.
  // It is made before the backdrop, which therefore covers it while the panel is open.
  if (withOpenButton) {
    Kit::MakeButton("Settings Button", root->transform(), "SETTINGS", kTopLeft, glm::vec2(30, -30),
                    glm::vec2(260, 80), [ref = Ref<SettingsPanel>(settings)] {
                      if (ref) ref->Open();
                    });
  }
  // The backdrop takes every press, so nothing behind the open panel is clicked through it.
  GameObject* screen = Kit::MakeBackdrop("Settings Panel", root->transform(), Rgb(0x0b1020, 0.7f))->gameObject();
  Image* panel = Kit::MakeImage("Panel", screen->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0),
                                glm::vec2(kPanelWidth, kPanelHeight));
  Kit::MakeText("Title", panel->transform(), "SETTINGS", 60, kCentre, glm::vec2(0, 330), glm::vec2(700, 90),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  BuildRows(settings, panel->transform());
  Kit::MakeButton("Back", panel->transform(), "BACK", kCentre, glm::vec2(0, -320), glm::vec2(260, 84),
                  [ref = Ref<SettingsPanel>(settings)] {
                    if (ref) ref->Close();
                  }, true);
  // What gets shown and hidden is the backdrop with the panel inside it. The root with the
  // SettingsPanel stays active, so Open can still be called through it.
  settings->panel = screen;
  screen->SetActive(false);
  return settings;
}
