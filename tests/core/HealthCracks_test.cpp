/*
 * One airplane with a slider and three smoke objects is taken through a table of health values,
 * one frame per row, and after that frame only the expected smoke may be active. The objects are
 * kept between rows, so health that rises again must also bring back an earlier smoke or none.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/HealthCracks.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"
#include "support/EngineTest.h"

namespace {

class HealthCracksTest : public EngineTest {};

TEST_F(HealthCracksTest, SmokeFollowsTheAbsoluteHealthOnTheSlider) {
  struct Case {
    float max, value;
    int smoke;  // 0 for none, else which one shows
  };
  const Case cases[] = {
      {100, 100, 0}, {100, 72, 0}, {100, 71.5f, 0}, {100, 71, 1}, {100, 60, 1}, {100, 51.5f, 1},
      {100, 51, 2},  {100, 45, 2}, {100, 41.5f, 2}, {100, 41, 3}, {100, 0, 3},
      {140, 71, 1},  // by absolute health, not a share of the maximum
      {140, 120, 0},
  };
  GameObject* o = GameObject::Create("Airplane");
  auto* slider = o->AddComponent<Slider>();
  auto* cracks = o->AddComponent<HealthCracks>();
  cracks->slider = slider;
  GameObject* smoke[3];
  for (int i = 0; i < 3; ++i) {
    smoke[i] = GameObject::Create("Smoke " + std::to_string(i + 1), o->transform());
    // Only the first smoke starts active, so the full-health row also proves that the component
    // switches one off.
    smoke[i]->SetActive(i == 0);
  }
  cracks->smoke1 = smoke[0];
  cracks->smoke2 = smoke[1];
  cracks->smoke3 = smoke[2];
  for (const Case& c : cases) {
    slider->SetMaxValue(c.max);
    slider->SetValue(c.value);
    Step();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(smoke[i]->activeSelf(), c.smoke == i + 1) << "health " << c.value << ", smoke " << i + 1;
    }
  }
}

}  // namespace
