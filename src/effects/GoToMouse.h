#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

// Glues an object to the pointer: in screen pixels for an object on an overlay canvas,
// otherwise at the world point under the pointer.
class GoToMouse : public Component {
 public:
  bool ScreenOrWorldSpace = false;  // true: screen pixels
  glm::vec3 offset{0.0f};

  void Update() override;
};
