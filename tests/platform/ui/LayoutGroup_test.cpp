#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "UiFixture.h"

namespace {

class LayoutTest : public UiTest {
 protected:
  RectTransform* group = nullptr;
  LayoutGroup* layout = nullptr;

  // A 400 × 300 group with its bottom-left corner at (100, 100).
  void MakeGroup(LayoutGroup::Axis axis) {
    group = Make("Group", glm::vec2(0.0f), glm::vec2(100, 100), glm::vec2(400, 300));
    group->pivot = glm::vec2(0.0f);
    group->SetAnchoredPosition(glm::vec2(100, 100));
    layout = group->gameObject()->AddComponent<LayoutGroup>();
    layout->axis = axis;
    layout->spacing = 10;
    layout->paddingLeft = 5;
    layout->paddingTop = 20;
  }
  RectTransform* Child(const char* name, glm::vec2 size) {
    return Make(name, glm::vec2(0.5f), glm::vec2(0.0f), size, group->transform());
  }
};

TEST_F(LayoutTest, AVerticalGroupStacksChildrenTopDownInSiblingOrder) {
  MakeGroup(LayoutGroup::Axis::Vertical);
  RectTransform* a = Child("A", glm::vec2(100, 50));
  RectTransform* hidden = Child("Hidden", glm::vec2(100, 500));
  RectTransform* b = Child("B", glm::vec2(200, 30));
  b->pivot = glm::vec2(1.0f, 0.0f);  // the pivot does not change where a child goes
  RectTransform* c = Child("C", glm::vec2(60, 40));
  hidden->gameObject()->SetActive(false);
  c->transform()->SetSiblingIndex(0);
  runner.Step();
  // The group's top edge is at y 400; C, then A, then B.
  ScreenRect rc = ScreenRectOf(c), ra = ScreenRectOf(a), rb = ScreenRectOf(b);
  EXPECT_FLOAT_EQ(rc.x, 105);
  EXPECT_FLOAT_EQ(rc.y + rc.height, 380);
  EXPECT_FLOAT_EQ(ra.y + ra.height, 380 - 40 - 10);
  EXPECT_FLOAT_EQ(rb.y + rb.height, 380 - 40 - 10 - 50 - 10);
  EXPECT_FLOAT_EQ(rb.x, 105);
  EXPECT_FLOAT_EQ(rb.width, 200);
}

TEST_F(LayoutTest, AHorizontalGroupAlignsAcrossExpandsAndFitsItself) {
  MakeGroup(LayoutGroup::Axis::Horizontal);
  layout->paddingBottom = 20;
  layout->crossAlign = LayoutGroup::CrossAlign::Center;
  RectTransform* a = Child("A", glm::vec2(100, 60));
  RectTransform* b = Child("B", glm::vec2(50, 100));
  runner.Step();
  ScreenRect ra = ScreenRectOf(a), rb = ScreenRectOf(b);
  EXPECT_FLOAT_EQ(ra.x, 105);
  EXPECT_FLOAT_EQ(rb.x, 105 + 100 + 10);
  // Inner height 300 − 20 − 20 = 260, centred: from y 120 to 380.
  EXPECT_FLOAT_EQ(ra.y, 120 + (260 - 60) / 2.0f);
  EXPECT_FLOAT_EQ(rb.y, 120 + (260 - 100) / 2.0f);
  layout->expandCross = true;
  layout->fitToChildren = true;
  runner.Step();
  EXPECT_FLOAT_EQ(ScreenRectOf(b).height, 260);
  EXPECT_FLOAT_EQ(group->size().x, 5 + 100 + 10 + 50);
}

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
