/*
 * Builds a toggle from two images and drives it with a scripted pointer, checking which ways of
 * changing its state reach the listener and whether the checkmark follows.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Toggle.h"
#include "UiFixture.h"

namespace {

class ToggleTest : public UiTest {};

const glm::vec2 kA(500, 500);

TEST_F(ToggleTest, TellsEachChangeOnce) {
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
  // The second click turned it on again, so this is a real change: the checkmark hides, yet told
  // gets no third entry.
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(checkmark->enabled());
  toggle->interactable = false;
  Click(kA);
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_FALSE(toggle->isOn());
}

}  // namespace
