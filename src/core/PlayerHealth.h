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

  // The game's one health ramp, shared by every bar so that full reads green in every world.
  static inline const glm::vec4 kFullHealth{0.2f, 0.85f, 0.3f, 1.0f};
  static inline const glm::vec4 kEmptyHealth{0.9f, 0.15f, 0.15f, 1.0f};
  // The ramp's colour at `fraction` of full health, clamped to [0, 1].
  static glm::vec4 RampColour(float fraction);

  Ref<Slider> playerSlider;
  Ref<Image> fill;
  float maxHealth = 100.0f;
  glm::vec4 fullHealth = kFullHealth;
  glm::vec4 emptyHealth = kEmptyHealth;
  const Template* healthLoose = nullptr;
  Ref<Transform> sliderParent;

  void LooseHealth();
  void UpdateHealthBar();

  void Awake() override { instance = this; }
  void Update() override;
};
