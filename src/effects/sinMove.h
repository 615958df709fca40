#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

// Bobs an object on a small circle about where it was made and pulses its width, each
// object at a phase of its own; it may also turn steadily.
class sinMove : public Component {
 public:
  float frequencyPos = 1.0f;
  float intensityPos = 0.0f;
  float frequencyScale = 1.0f;
  float intensityScale = 0.0f;
  float sinOffset = 0.0f;  // 0: draw one
  glm::vec3 startPosition{0.0f};
  glm::vec3 startScale{0.0f};  // x 0: the object's own scale
  float rotateIntensity = 0.0f;  // degrees per second

  void Awake() override;
  void Update() override;
};
