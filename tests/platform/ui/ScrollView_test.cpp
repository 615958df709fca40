#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "UiFixture.h"

namespace {

class ScrollViewTest : public UiTest {
 protected:
  ScrollView* view = nullptr;
  RectTransform* content = nullptr;

  // A 500 × 200 viewport centred on the screen (x 710..1210), with content 2000 wide whose
  // left edge starts at the viewport's left edge.
  void SetUp() override {
    UiTest::SetUp();
    RectTransform* viewport = Make("Viewport", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(500, 200));
    viewport->gameObject()->AddComponent<Image>();
    view = viewport->gameObject()->AddComponent<ScrollView>();
    view->vertical = false;
    content = Make("Content", glm::vec2(0.0f, 0.5f), glm::vec2(0.0f), glm::vec2(2000, 200), viewport->transform());
    content->pivot = glm::vec2(0.0f, 0.5f);
    content->SetAnchoredPosition(glm::vec2(0.0f));
    view->content = content;
    runner.Step();
  }
};

TEST_F(ScrollViewTest, ContentIsClampedToCoverTheViewport) {
  struct Case {
    float set, expected;
  };
  // The content may go from 0 (left edges together) to −1500 (right edges together).
  const Case cases[] = {{-700, -700}, {300, 0}, {-5000, -1500}, {-1500, -1500}};
  for (const Case& c : cases) {
    content->SetAnchoredPosition(glm::vec2(c.set, 40));
    runner.Step();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, c.expected) << c.set;
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 40) << "the vertical axis is left alone";
  }
  // A content smaller than the viewport rests where its pivot puts it.
  content->sizeDelta.x = 300;
  content->SetAnchoredPosition(glm::vec2(-100, 40));
  runner.Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
}

TEST_F(ScrollViewTest, DraggingScrollsAndAButtonInsideStillClicksOnATap) {
  RectTransform* entry = Make("Entry", glm::vec2(0.0f, 0.5f), glm::vec2(100, 0), glm::vec2(150, 150), content->transform());
  entry->gameObject()->AddComponent<Image>();
  auto* button = entry->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  view->inertia = false;
  runner.Step();
  const glm::vec2 onEntry(710 + 100, 540);
  Click(onEntry);
  EXPECT_EQ(clicks, 1);
  // A drag that starts on the button scrolls and does not click.
  Press(onEntry);
  MoveTo(onEntry - glm::vec2(100, 0));
  MoveTo(onEntry - glm::vec2(300, 0));
  Release(onEntry - glm::vec2(300, 0));
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -300);
  // Dragging past the end stops at the end.
  Press(glm::vec2(1200, 540));
  MoveTo(glm::vec2(-2000, 540));
  Release(glm::vec2(-2000, 540));
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, -1500);
}

TEST_F(ScrollViewTest, AFlingGlidesOnAndComesToRest) {
  Press(glm::vec2(1000, 540));
  MoveTo(glm::vec2(980, 540));
  MoveTo(glm::vec2(960, 540));
  MoveTo(glm::vec2(940, 540));
  Release(glm::vec2(940, 540));
  float released = content->anchoredPosition().x;
  EXPECT_LT(view->velocity().x, 0.0f);
  runner.RunFor(0.5);
  float glided = content->anchoredPosition().x;
  EXPECT_LT(glided, released);
  runner.RunFor(10.0);
  EXPECT_EQ(view->velocity(), glm::vec2(0.0f));
  float rest = content->anchoredPosition().x;
  runner.RunFor(1.0);
  EXPECT_FLOAT_EQ(content->anchoredPosition().x, rest);
  // It slowed down by itself, well before the end of the content.
  EXPECT_LT(rest, released - 100.0f);
  EXPECT_GT(rest, -1500.0f);
}

}  // namespace
