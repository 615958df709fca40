/*
 * Checks where a layout group puts its children by reading their screen rectangles after a runner
 * step. MakeGroup must run before Child, which parents to the group it creates, and changed
 * settings are followed by another step. Screen y grows upwards, so a vertical stack counts down
 * from the top edge.
 */
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/LayoutGroup.h"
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
    // With anchor and pivot both at the bottom left, this offset is the screen position of the
    // group's corner.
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
  // Top edge 400 minus the top padding of 20.
  EXPECT_FLOAT_EQ(rc.y + rc.height, 380);
  EXPECT_FLOAT_EQ(ra.y + ra.height, 380 - 40 - 10);
  // The inactive child takes neither its height of 500 nor a spacing, so B's top is at 270.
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
  // Expanding replaces B's own height of 100 with the whole inner height.
  EXPECT_FLOAT_EQ(ScreenRectOf(b).height, 260);
  // The group shrinks from 400 to 165 along its axis, while B's height of 260 still follows from
  // the group's height of 300.
  EXPECT_FLOAT_EQ(group->size().x, 5 + 100 + 10 + 50);
}

}  // namespace
