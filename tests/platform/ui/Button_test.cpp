#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "UiFixture.h"

namespace {

class ControlsTest : public UiTest {};

const glm::vec2 kA(500, 500), kB(900, 500), kNowhere(1500, 900);

TEST_F(ControlsTest, AClickCountsOnlyWhenInteractableAndDownAndUpLandOnTheSameButton) {
  struct Case {
    const char* name;
    bool interactable;
    std::vector<glm::vec2> path;  // pressed at the first point, released at the last
    int clicksA, clicksB;
  };
  const Case cases[] = {
      {"press and release on A", true, {kA, kA}, 1, 0},
      {"A not interactable", false, {kA, kA}, 0, 0},
      {"press on A, release on B", true, {kA, kB}, 0, 0},
      {"press on nothing, release on A", true, {kNowhere, kA}, 0, 0},
      {"off A and back before the release", true, {kA, kNowhere, kA}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* imageA = MakeImage(std::string("A ") + c.name, kA, glm::vec2(200, 100));
    Image* imageB = MakeImage(std::string("B ") + c.name, kB, glm::vec2(200, 100));
    auto* a = Add<Button>(imageA);
    auto* b = Add<Button>(imageB);
    a->interactable = c.interactable;
    int clicksA = 0, clicksB = 0;
    a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });
    MoveTo(kNowhere);
    Press(c.path.front());
    for (size_t i = 1; i + 1 < c.path.size(); ++i) MoveTo(c.path[i]);
    Release(c.path.back());
    MoveTo(kNowhere);
    EXPECT_EQ(clicksA, c.clicksA);
    EXPECT_EQ(clicksB, c.clicksB);
    Destroy(imageA->gameObject());
    Destroy(imageB->gameObject());
    runner.Step();
  }
}

TEST_F(ControlsTest, AClickOnALabelReachesTheButtonAndTheTintFollowsTheState) {
  Image* image = MakeImage("Play", kA, glm::vec2(200, 100));
  auto* button = Add<Button>(image);  // tints the image on its own object unless told otherwise
  RectTransform* label = Make("Label", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(100, 40), image->transform());
  auto* text = label->gameObject()->AddComponent<Text>();
  text->raycastTarget = true;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  runner.Step();
  EXPECT_EQ(image->tint, button->colors.normal);
  MoveTo(kA);
  EXPECT_EQ(events->hoveredObject(), label->gameObject());
  EXPECT_EQ(image->tint, button->colors.highlighted);
  Press(kA);
  EXPECT_EQ(image->tint, button->colors.pressed);
  Release(kA);
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  runner.Step();
  EXPECT_EQ(image->tint, button->colors.disabled);
}

TEST_F(ControlsTest, HoverEnterAndExitComeOnceEachForTheWholeControl) {
  Image* image = MakeImage("Shop", kA, glm::vec2(200, 100));
  auto* button = Add<Button>(image);
  RectTransform* icon = Make("Icon", glm::vec2(0.5f), glm::vec2(50, 0), glm::vec2(40, 40), image->transform());
  icon->gameObject()->AddComponent<Image>();
  int enters = 0, exits = 0;
  button->onPointerEnter.AddListener([&] { ++enters; });
  button->onPointerExit.AddListener([&] { ++exits; });
  MoveTo(kNowhere);
  MoveTo(kA + glm::vec2(-50, 0));
  MoveTo(kA + glm::vec2(-40, 10));
  MoveTo(kA + glm::vec2(50, 0));  // onto the child icon: still inside the button
  MoveTo(kA + glm::vec2(60, 5));
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 0);
  MoveTo(kNowhere);
  MoveTo(kNowhere + glm::vec2(5, 5));
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
}

TEST_F(ControlsTest, SliderKeepsItsValueInRangeAndWhole) {
  RectTransform* rt = Make("Slider", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1000, 40));
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  std::vector<float> told;
  slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  const Case cases[] = {
      {0, 100, false, 42.5f, 42.5f}, {0, 100, false, 140, 100}, {0, 100, false, -3, 0},
      {0, 8, true, 3.4f, 3},         {0, 8, true, 3.6f, 4},     {0, 8, true, 2.5f, 2},
      {0, 8, true, 12, 8},           {-1, 1, false, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    slider->SetMinValue(c.min);
    slider->SetMaxValue(c.max);
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << c.set << " in [" << c.min << ", " << c.max << "]";
  }
  // Listeners hear each change once and nothing else.
  told.clear();
  slider->SetMinValue(0);
  slider->SetMaxValue(100);
  slider->SetWholeNumbers(false);
  slider->SetValue(60);
  slider->SetValue(60);
  slider->SetMaxValue(50);  // a smaller range pulls the value in
  EXPECT_EQ(told, (std::vector<float>{60, 50}));
  EXPECT_FLOAT_EQ(slider->value(), 50);
  slider->SetValueWithoutNotify(10);
  EXPECT_EQ(told.size(), 2u);
}

TEST_F(ControlsTest, PressingAndDraggingASliderSetsItsValueAndFill) {
  RectTransform* rt = Make("Volume", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1000, 40));
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  rt->gameObject()->AddComponent<Image>();
  RectTransform* area = Make("Fill Area", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f), rt->transform());
  area->Stretch();
  RectTransform* fill = Make("Fill", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f), area->transform());
  fill->gameObject()->AddComponent<Image>();
  slider->fillRect = fill;
  slider->SetMaxValue(10);
  runner.Step();
  // The slider spans x 460..1460.
  Press(glm::vec2(710, 540));
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  EXPECT_NEAR(ScreenRectOf(fill).width, 250.0f, 1e-3f);
  MoveTo(glm::vec2(1210, 700));  // off the slider: the drag still follows along its axis
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  MoveTo(glm::vec2(1900, 540));
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  Release(glm::vec2(1900, 540));
  slider->interactable = false;
  Press(glm::vec2(460, 540));
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

TEST_F(ControlsTest, ToggleTellsEachChangeOnce) {
  Image* box = MakeImage("Physics", kA, glm::vec2(80, 80));
  auto* toggle = Add<Toggle>(box);
  RectTransform* check = Make("Checkmark", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(60, 60), box->transform());
  auto* checkmark = check->gameObject()->AddComponent<Image>();
  toggle->graphic = checkmark;
  std::vector<bool> told;
  toggle->onValueChanged.AddListener([&](bool on) { told.push_back(on); });
  runner.Step();
  EXPECT_TRUE(toggle->isOn());
  Click(kA);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(checkmark->enabled());
  toggle->SetIsOn(false);  // no change, no event
  Click(kA);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(checkmark->enabled());
  toggle->interactable = false;
  Click(kA);
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_FALSE(toggle->isOn());
}

TEST_F(ControlsTest, ListenersOfARemovedOwnerAreSkippedAndListenersMayChangeTheList) {
  Event<int> event;
  std::vector<int> heard;
  GameObject* owner = GameObject::Create("Listener");
  auto* component = owner->AddComponent<RectTransform>();
  event.AddListener(component, [&](int v) { heard.push_back(v); });
  event.AddListener([&](int v) {
    heard.push_back(-v);
    event.AddListener([&](int w) { heard.push_back(100 + w); });  // joins from the next call
  });
  event.Invoke(1);
  EXPECT_EQ(heard, (std::vector<int>{1, -1}));
  Destroy(owner);
  runner.Step();
  heard.clear();
  event.Invoke(2);
  EXPECT_EQ(heard, (std::vector<int>{-2, 102}));
}

class InputFieldTest : public UiTest {
 protected:
  InputField* field = nullptr;
  Text* text = nullptr;
  std::vector<std::string> changes, ends;

  void SetUp() override {
    UiTest::SetUp();
    Image* box = MakeImage("Nickname", kA, glm::vec2(400, 60));
    field = Add<InputField>(box);
    RectTransform* label = Make("Text", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(380, 50), box->transform());
    text = label->gameObject()->AddComponent<Text>();
    field->textComponent = text;
    field->characterLimit = 6;
    field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    runner.Step();
  }
  // The engine outlives these lists and ends the edit of a focused field as it shuts down.
  void TearDown() override {
    field->onValueChanged.RemoveAllListeners();
    field->onEndEdit.RemoveAllListeners();
    UiTest::TearDown();
  }
  void Type(const std::string& s) {
    runner.input().Type(s);
    runner.Step();
  }
  void Key(Key key) {
    runner.input().TapKey(key);
    runner.Step();
  }
};

TEST_F(InputFieldTest, TypingNeedsTheFocusAndStopsAtTheLimit) {
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  Click(kA);
  EXPECT_TRUE(field->isFocused());
  Type("Pilot");
  Type("Maverick");
  EXPECT_EQ(field->text(), "PilotM");
  EXPECT_EQ(text->text, "PilotM");
  Key(Key::Backspace);
  Type("\xC3\xA9\xC3\xA9");  // two é: one fits, counted as one character each
  EXPECT_EQ(field->text(), "Pilot\xC3\xA9");
  Key(Key::Backspace);  // removes the whole character, not one of its bytes
  EXPECT_EQ(field->text(), "Pilot");
  Type("\n\t!");  // control characters never enter a single-line field
  EXPECT_EQ(field->text(), "Pilot!");
  EXPECT_EQ(changes, (std::vector<std::string>{"Pilot", "PilotM", "Pilot", "Pilot\xC3\xA9", "Pilot", "Pilot!"}));
  field->SetText("a much too long name");
  EXPECT_EQ(field->text(), "a much");
}

TEST_F(InputFieldTest, EditingKeysMoveTheCaretAndDelete) {
  Click(kA);
  Type("abc");
  Key(Key::Left);
  Key(Key::Left);
  EXPECT_EQ(field->caretPosition(), 1);
  Key(Key::Delete);
  EXPECT_EQ(field->text(), "ac");
  Key(Key::Home);
  Key(Key::Backspace);  // nothing before the caret
  Type("x");
  Key(Key::End);
  Type("yz");
  EXPECT_EQ(field->text(), "xacyz");
  EXPECT_EQ(field->caretPosition(), 5);
  EXPECT_EQ(text->caretOffset, 5);  // shown right after an edit, at the caret's byte
  Key(Key::Return);
  EXPECT_EQ(text->caretOffset, -1);
}

TEST_F(InputFieldTest, ReturnOrAPressElsewhereEndsTheEditOnce) {
  Click(kA);
  Type("Ace");
  Key(Key::Return);
  EXPECT_FALSE(field->isFocused());
  Type("more");
  EXPECT_EQ(field->text(), "Ace");
  Click(kA);
  Type("s");
  Click(kNowhere);
  runner.Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"Ace", "Aces"}));
  // Hiding a focused field ends its edit too.
  Click(kA);
  field->gameObject()->SetActive(false);
  EXPECT_EQ(ends.size(), 3u);
}

}  // namespace
