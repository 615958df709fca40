/*
 * Checks a slider's value rules through its setters, then the same value driven by the pointer.
 * The pointer test maps a position along the slider to a value and follows it into the fill's
 * anchors and width.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Slider.h"
#include "UiFixture.h"

namespace {

class SliderTest : public UiTest {};

TEST_F(SliderTest, KeepsItsValueInRangeAndWhole) {
  RectTransform* rt = Make("Slider", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1000, 40));
  auto* slider = rt->gameObject()->AddComponent<Slider>();
  std::vector<float> told;
  slider->onValueChanged.AddListener([&](float v) { told.push_back(v); });
  struct Case {
    float min, max;
    bool whole;
    float set, expected;
  };
  // A half is expected to go from 2.5 to 2, as rounding to even does; std::round would give 3 and
  // fail this row.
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
  // The last row left 0.25, which fits every range on the way to 0..100, so these setters notify
  // nobody.
  slider->SetMinValue(0);
  slider->SetMaxValue(100);
  slider->SetWholeNumbers(false);
  slider->SetValue(60);
  slider->SetValue(60);
  slider->SetMaxValue(50);  // a smaller range pulls the value in
  // The repeated 60 is not reported, but the clamp to 50 is.
  EXPECT_EQ(told, (std::vector<float>{60, 50}));
  EXPECT_FLOAT_EQ(slider->value(), 50);
  slider->SetValueWithoutNotify(10);
  EXPECT_EQ(told.size(), 2u);
}

TEST_F(SliderTest, PressingAndDraggingSetsItsValueAndFill) {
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
  // The press is 250 of 1000 pixels along, and 0.25 × 10 = 2.5.
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  // The fill grows by its right anchor, so its width follows the area: 0.25 × 1000 = 250.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.25f);
  EXPECT_NEAR(ScreenRectOf(fill).width, 250.0f, 1e-3f);
  MoveTo(glm::vec2(1210, 700));  // off the slider: the drag still follows along its axis
  EXPECT_FLOAT_EQ(slider->value(), 7.5f);
  MoveTo(glm::vec2(1900, 540));
  // The pointer is beyond the right end at 1460, so the value stops at the maximum.
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  Release(glm::vec2(1900, 540));
  slider->interactable = false;
  Press(glm::vec2(460, 540));
  // A press at the left end would otherwise set 0, so an unchanged 10 shows that it was ignored.
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
}

}  // namespace
