#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

// A gentle sway for decorations: the object circles where it was made and rocks about the
// depth axis, on the clock, so objects made together sway together.
class Shake : public Component {
 public:
  glm::vec2 startingPos{0.0f};
  glm::vec3 startingRot{0.0f};
  glm::vec3 sin{0.0f};
  glm::vec3 rot{0.0f};
  float speed = 1.0f;      // radians per second
  float amount = 0.0f;     // world units
  float rotSpeed = 1.0f;   // radians per second
  float rotAmount = 0.0f;  // degrees

  void Awake() override;
  void Update() override;
};
