#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

// Eases toward another object (plus an offset) by a fixed share of the gap each physics
// step, so the lag is the same whatever the frame rate.
class Follow : public Component {
 public:
  Ref<GameObject> followObject;
  glm::vec3 offset{0.0f};
  float lerpSpeed = 0.1f;  // share per step, clamped to [0, 1]

  void FixedUpdate() override;
};
