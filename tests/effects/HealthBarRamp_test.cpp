// Enemy bars share the player's green-to-red ramp: green when full in every world, red when
// empty, following the bar's own range.
#include <gtest/gtest.h>

#include "core/PlayerHealth.h"
#include "effects/HealthBarRamp.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "support/EngineTest.h"

namespace {

class HealthBarRampTest : public EngineTest {};

TEST_F(HealthBarRampTest, ColoursTheFillByHowFullTheBarIs) {
  GameObject* o = GameObject::Create("Bar");
  auto* slider = o->AddComponent<Slider>();
  slider->SetMinValue(10.0f);
  slider->SetMaxValue(50.0f);
  auto* fill = GameObject::Create("Fill", o->transform())->AddComponent<Image>();
  fill->color = glm::vec4(0.9f, 0.3f, 0.3f, 1.0f);  // a world's own colour, as bars once had
  auto* ramp = o->AddComponent<HealthBarRamp>();
  ramp->slider = slider;
  ramp->fill = fill;
  struct Case {
    float value;
    glm::vec4 colour;
  };
  const glm::vec4 half = (PlayerHealth::kFullHealth + PlayerHealth::kEmptyHealth) * 0.5f;
  for (Case c : {Case{50.0f, PlayerHealth::kFullHealth}, Case{30.0f, half}, Case{10.0f, PlayerHealth::kEmptyHealth}}) {
    slider->SetValue(c.value);
    Step();
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(fill->color[i], c.colour[i], 1e-5f) << c.value << " channel " << i;
  }
  EXPECT_GT(PlayerHealth::kFullHealth.g, PlayerHealth::kFullHealth.r) << "full is green";
}

}  // namespace
