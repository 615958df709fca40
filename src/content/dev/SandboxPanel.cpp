/*
 * Builds a column of widgets from top to bottom, each section placed by a pixel offset that Build
 * hands to its builder. The controls act through listeners: the shake button and the toggle drive
 * the camera shaker, the slider sets the speaker's volume, and the text field updates its counter.
 * Buttons, toggle and text field also post to the event log, which they reach through SandboxLog's
 * static instance, so it can be built after them. Listeners outlive Build, so they hold the
 * speaker, the shaker and the labels through Ref and test it before use.
 */
#include "content/dev/SandboxPanel.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/kit/Kit.h"
#include "content/dev/SandboxLog.h"
#include "content/dev/SandboxPictures.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/shake/CameraShaker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace SandboxPanel {

namespace {

using Kit::Rgb;

constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr float kPad = 24.0f;
// 452: the panel's 500 less 24 of padding on either side.
constexpr float kInner = kWidth - 2.0f * kPad;
// 1040: a 1080-high layout less the margin of 20 above and below.
constexpr float kPanelHeight = 1080.0f - 2.0f * kMargin;
constexpr int kNameLimit = 12;

const glm::vec4 kLabel = Rgb(0xaebfdc);

// Characters, not bytes, as the field's limit counts them.
int Characters(const std::string& text) {
  // In UTF-8 each byte after a character's first has the form 10xxxxxx, so masking it with 0xC0
  // leaves 0x80 and it is not counted. "é" is the two bytes C3 A9: C3 counts, A9 does not, which
  // makes one character.
  int count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Widgets are placed by their top edge, `top` pixels below the panel's.
glm::vec2 At(float x, float top) { return {kPad + x, -top}; }

// The asset folder's widget pictures are used where they exist; without them a rounded
// panel drawn here stands in, in `colour`.
void FallBack(Image* image, glm::vec4 colour) {
  if (image->sprite) return;
  image->sprite = SandboxPictures::SlicedPanel(48, 12.0f);
  image->type = Image::Type::Sliced;
  image->color = colour;
}

Text* Label(Transform* panel, std::string text, float top, float height = 34.0f, float size = 26.0f) {
  return Kit::MakeText("Label", panel, std::move(text), size, kTopLeft, At(0, top), glm::vec2(kInner, height),
                       TextAlign::MiddleLeft, kLabel, false);
}

void BuildPicture(Transform* panel, float top) {
  Image* frame = Kit::MakeImage("Picture Frame", panel, "", kTopLeft, At(0, top), glm::vec2(150, 96),
                                Rgb(0x0e1624, 0.9f));
  frame->sprite = SandboxPictures::SlicedPanel(48, 12.0f);
  frame->type = Image::Type::Sliced;
  frame->raycastTarget = false;
  Image* picture = Kit::MakeImage("Picture", frame->transform(), "", glm::vec2(0.5f), glm::vec2(0),
                                  glm::vec2(130, 80));
  // The picture is twice as wide as it is high and keeps that shape, so in the box of 130 by 80 it
  // is drawn 130 by 65.
  picture->sprite = SandboxPictures::Airplane(256, 128);
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  Kit::MakeText("Caption", panel, "An Image and a Text. Click anywhere: a click plays and the star flashes.", 24,
                kTopLeft, At(166, top), glm::vec2(kInner - 166, 96), TextAlign::MiddleLeft, Rgb(0xdfe8ff), false);
}

void BuildButtons(Transform* panel, float top, Ref<CameraShaker> shaker) {
  // The two buttons and the gap of 16 fill the inner width: (452 - 16) / 2 = 218 each.
  constexpr glm::vec2 kSize{(kInner - 16.0f) / 2.0f, 72.0f};
  Button* shake = Kit::MakeButton("Shake", panel, "SHAKE", kTopLeft, At(0, top), kSize, [shaker] {
    if (shaker) shaker->ShakeOnce(5.0f, 12.0f, 0.05f, 0.9f);
    SandboxLog::Post("button: shake");
  }, true);
  FallBack(shake->GetComponent<Image>(), Rgb(0x3fa35b));
  Button* locked = Kit::MakeButton("Locked", panel, "LOCKED", kTopLeft, At(kSize.x + 16.0f, top), kSize,
                                   [] { SandboxLog::Post("button: locked (it should not click)"); });
  // With this off the handler must not run, so its line turning up in the log tells that the
  // widget has failed.
  locked->interactable = false;
  // The greyed picture replaces whatever the button was made with, but only if it loads; FallBack
  // then acts only when neither gave a sprite.
  if (auto greyed = Kit::LoadSprite("Sprites/UiButtonDisabled")) locked->GetComponent<Image>()->sprite = greyed;
  FallBack(locked->GetComponent<Image>(), Rgb(0x4a6fa5));
}

void BuildVolume(Transform* panel, float top, Ref<AudioSource> speaker) {
  Text* label = Label(panel, "", top);
  // Kept as one function because the label is written twice: once for the opening value and again
  // at each change. It rounds instead of cutting off, so 0.567 reads 57%, not 56%.
  auto show = [label = Ref<Text>(label)](float v) {
    if (label) label->text = "Click volume: " + std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%";
  };
  Image* fill = nullptr;
  Slider* slider = Kit::MakeBar("Volume", panel, kTopLeft, At(0, top + 46), glm::vec2(kInner, 28), Rgb(0x56c271),
                                &fill);
  auto* track = slider->GetComponent<Image>();
  track->raycastTarget = true;  // the bar is pressed and dragged here
  FallBack(track, Rgb(0x0e1624, 0.9f));
  FallBack(fill, Rgb(0x56c271));
  slider->interactable = true;
  slider->targetGraphic = track;
  // The handle's centre runs from end to end of the track, inset so it never sticks out.
  RectTransform* slide = Kit::MakeRect("Handle Slide Area", track->transform(), glm::vec2(0.5f), glm::vec2(0),
                                       glm::vec2(kInner - 40, 0));
  // Anchored to the bottom and top edges with no height added, the slide area is as high as the
  // track. Its width stays 452 - 40 = 412, so a handle 40 wide stops flush with the track at
  // either end.
  slide->anchorMin = glm::vec2(0.5f, 0.0f);
  slide->anchorMax = glm::vec2(0.5f, 1.0f);
  // The slider stretches the handle over the slide area's height: 12 more stand out.
  Image* handle = Kit::MakeImage("Handle", slide->transform(), "Sprites/UiSliderHandle", glm::vec2(0.5f),
                                 glm::vec2(0), glm::vec2(40, 12));
  if (!handle->sprite) handle->sprite = SandboxPictures::Circle(64);
  handle->raycastTarget = false;
  slider->handleRect = handle->rectTransform();
  // The slider opens at the speaker's present volume instead of setting one. Nothing is notified
  // and the listener is not yet added, so the label has to be written by hand on the next line.
  slider->SetValueWithoutNotify(speaker ? speaker->volume : 1.0f);
  show(slider->value());
  slider->onValueChanged.AddListener([speaker, show](float v) {
    if (speaker) speaker->volume = v;
    show(v);
  });
}

void BuildRumble(Transform* panel, float top, Ref<CameraShaker> shaker) {
  Image* box = Kit::MakeImage("Rumble", panel, "Sprites/UiToggleOff", kTopLeft, At(0, top), glm::vec2(112, 56));
  FallBack(box, Rgb(0x0e1624, 0.9f));
  Image* on = Kit::MakeImage("On", box->transform(), "Sprites/UiToggleOn", glm::vec2(0.5f), glm::vec2(0),
                             glm::vec2(112, 56));
  // Without a picture of the on state, a tick is drawn smaller than the box, so that the box still
  // shows around it.
  if (!on->sprite) {
    on->sprite = SandboxPictures::Tick(64);
    on->rectTransform()->sizeDelta = glm::vec2(48, 48);
    on->color = Rgb(0x7dffa1);
  }
  on->raycastTarget = false;
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  toggle->targetGraphic = box;
  toggle->graphic = on;
  // Set before the listener is added, so the opening state posts no line.
  toggle->SetIsOnWithoutNotify(false);
  Kit::MakeText("Rumble Label", panel, "Rumble: shake while on", 26, kTopLeft, At(130, top),
                glm::vec2(kInner - 130, 56), TextAlign::MiddleLeft, Rgb(0xdfe8ff), false);
  // The call that switches the rumble on leaves its shake here, and a later call that switches it
  // off fades that same shake out. The shared pointer keeps the handle alive between the two calls
  // and lets a lambda that is not mutable write to it.
  auto rumble = std::make_shared<CameraShakeHandle>();
  toggle->onValueChanged.AddListener([shaker, rumble](bool isOn) {
    SandboxLog::Post(isOn ? "toggle: rumble on" : "toggle: rumble off");
    if (!isOn) {
      rumble->StartFadeOut(0.6f);
      return;
    }
    // Without a shaker the toggle still flips and logs; only the shake is left out.
    if (!shaker) return;
    CameraShakePreset held;
    held.name = "Rumble";
    held.magnitude = 1.6f;
    held.roughness = 6.0f;
    held.fadeInTime = 0.4f;
    // Not a one-shot, so the shake holds until the branch above fades it out.
    held.oneShot = false;
    *rumble = shaker->Shake(held);
  });
}

void BuildCallSign(Transform* panel, float top) {
  Label(panel, "Call sign, " + std::to_string(kNameLimit) + " letters at most", top);
  Image* box = Kit::MakeImage("Call Sign", panel, "Sprites/UiPanelDark", kTopLeft, At(0, top + 42),
                              glm::vec2(kInner, 60));
  FallBack(box, Rgb(0x0e1624, 0.9f));
  Text* typed = Kit::MakeText("Text", box->transform(), "", 30, glm::vec2(0), glm::vec2(0), glm::vec2(0),
                              TextAlign::MiddleLeft, Rgb(0xffffff), false);
  Text* hint = Kit::MakeText("Placeholder", box->transform(), "click and type", 30, glm::vec2(0), glm::vec2(0),
                             glm::vec2(0), TextAlign::MiddleLeft, Rgb(0x7f8da8), false);
  Text* count = Kit::MakeText("Count", box->transform(), "0/" + std::to_string(kNameLimit), 24, glm::vec2(1, 0.5f),
                              glm::vec2(-16, 0), glm::vec2(80, 60), TextAlign::MiddleRight, kLabel, false);
  // Both texts get the same rectangle, 452 - 130 = 322 wide, so what is typed begins just where
  // the hint stood.
  for (Text* t : {typed, hint}) {
    t->rectTransform()->Stretch();
    t->rectTransform()->sizeDelta = glm::vec2(-130, 0);  // room for the count on the right
    t->rectTransform()->SetAnchoredPosition(glm::vec2(16, 0));
    t->wrap = false;
  }
  auto* field = box->gameObject()->AddComponent<InputField>();
  field->targetGraphic = box;
  field->textComponent = typed;
  field->placeholder = hint;
  field->characterLimit = kNameLimit;
  field->onValueChanged.AddListener([count = Ref<Text>(count)](const std::string& text) {
    if (count) count->text = std::to_string(Characters(text)) + "/" + std::to_string(kNameLimit);
  });
  // Posted when an edit ends, not at each key, so that a name takes one row of the log.
  field->onEndEdit.AddListener([](const std::string& text) { SandboxLog::Post("call sign: \"" + text + "\""); });
}

void BuildLog(Transform* panel, float top) {
  Label(panel, "Event log (drag or scroll the wheel)", top);
  // The log takes what is left of the panel down to the bottom padding: with top at 616, 1040 - 24
  // - 658 = 358.
  float height = kPanelHeight - kPad - (top + 42);
  RectTransform* view = Kit::MakeRect("Log", panel, kTopLeft, At(0, top + 42), glm::vec2(kInner, height));
  auto* backdrop = view->gameObject()->AddComponent<Image>();
  backdrop->sprite = SandboxPictures::SlicedPanel(48, 12.0f);
  backdrop->type = Image::Type::Sliced;
  backdrop->color = Rgb(0x0e1624, 0.9f);
  view->gameObject()->AddComponent<RectMask>();
  // Starts with no height: the layout group below fits it to its rows as they are added, which is
  // what gives the scroll view something to scroll.
  RectTransform* content = Kit::MakeRect("Log Content", view->transform(), kTopLeft, glm::vec2(0),
                                         glm::vec2(kInner, 0));
  auto* stack = content->gameObject()->AddComponent<LayoutGroup>();
  stack->axis = LayoutGroup::Axis::Vertical;
  stack->spacing = 4.0f;
  stack->paddingLeft = stack->paddingRight = stack->paddingTop = stack->paddingBottom = 8.0f;
  stack->expandCross = true;
  stack->fitToChildren = true;
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  scroll->content = content;
  scroll->horizontal = false;
  // The log makes its rows as children of its own object, so it has to sit on the one that carries
  // the layout group.
  auto* log = content->gameObject()->AddComponent<SandboxLog>();
  // Eight rows fill the view exactly, so it opens with none cut in half.
  for (const char* line : {"sprites sorted by order", "a round mask on stripes",
                           "an animator pulsing the star", "frames turning the propeller",
                           "smoke, fountain and sparkles", "a line after the pointer", "widgets on an overlay",
                           "Now press, drag and type..."}) {
    // Add, not Post: these opening lines go to the rows alone and stay out of the game's log.
    log->Add(line);
  }
}

}  // namespace

void Build(AudioSource* speaker, CameraShaker* shaker) {
  Canvas* canvas = Kit::MakeCanvas("Widgets", 0);
  // Hung from the canvas's top right corner, so the negative offsets move it in by the margin.
  Image* panel = Kit::MakeImage("Panel", canvas->transform(), "", glm::vec2(1, 1), glm::vec2(-kMargin, -kMargin),
                                glm::vec2(kWidth, kPanelHeight), Rgb(0x16213a, 0.82f));
  panel->sprite = SandboxPictures::SlicedPanel(64, 20.0f);
  panel->type = Image::Type::Sliced;
  Transform* p = panel->transform();
  Kit::MakeText("Title", p, "Widgets", 42, kTopLeft, At(0, kPad), glm::vec2(kInner, 50), TextAlign::MiddleLeft);
  // Each offset must clear the section above it, whose height is set in its builder. The buttons
  // at 208 are 72 high and end at 280, 24 above the volume; the call sign's box ends at 490 + 42 +
  // 60 = 592, 24 above the log. A section that grows means moving those after it.
  BuildPicture(p, 92);
  BuildButtons(p, 208, shaker);
  BuildVolume(p, 304, speaker);
  BuildRumble(p, 410, shaker);
  BuildCallSign(p, 490);
  BuildLog(p, 616);
}

}  // namespace SandboxPanel
