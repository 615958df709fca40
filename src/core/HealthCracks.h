#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class Slider;
class SpriteRenderer;

// Cracks and smoke on the airplane that grow as its health bar falls.
class HealthCracks : public Component {
 public:
  Ref<Slider> slider;
  Ref<SpriteRenderer> crack;
  float health = 100.0f;
  float maxHealth = 100.0f;
  glm::vec4 fullCracks{1.0f, 1.0f, 1.0f, 0.0f};
  glm::vec4 noCracks{1.0f, 1.0f, 1.0f, 0.9f};
  Ref<GameObject> smoke1, smoke2, smoke3;

  void Update() override;
};
