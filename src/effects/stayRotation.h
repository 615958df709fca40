#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

// Keeps a fixed world orientation whatever the parent does (a label on a turning airplane).
class stayRotation : public Component {
 public:
  glm::vec3 rotation{0.0f};  // Euler angles, degrees

  void LateUpdate() override;
};
