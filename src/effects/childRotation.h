#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

// A child that keeps a fixed world orientation and a fixed place on its parent, so it rides
// along without turning with it.
class childRotation : public Component {
 public:
  glm::vec3 rotation{0.0f};  // Euler angles, degrees
  glm::vec2 offset{0.0f};

  void LateUpdate() override;
};
