#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

namespace {

const glm::vec2 kA(500, 500), kNowhere(1500, 900);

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
