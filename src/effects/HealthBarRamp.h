#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Image;
class Slider;

// Colours a health bar on the game's one green-to-red ramp by how full it is, so an enemy's
// bar reads like the player's in every world.
class HealthBarRamp : public Component {
 public:
  Ref<Slider> slider;
  Ref<Image> fill;

  void LateUpdate() override;
};
