#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Image;
class Slider;
class Transform;
struct Template;

// The on-screen health bar: recoloured from red to green and shedding a burst on damage.
class PlayerHealth : public Component {
 public:
  static inline Ref<PlayerHealth> instance;

  Ref<Slider> playerSlider;
  Ref<Image> fill;
  float maxHealth = 100.0f;
  glm::vec4 fullHealth{0.2f, 0.85f, 0.3f, 1.0f};
  glm::vec4 emptyHealth{0.9f, 0.15f, 0.15f, 1.0f};
  const Template* healthLoose = nullptr;
  Ref<Transform> sliderParent;

  void LooseHealth();
  void UpdateHealthBar();

  void Awake() override { instance = this; }
  void Update() override;
};
