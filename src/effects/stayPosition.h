#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

// Holds an object at a fixed world place, or at a fixed offset from another object,
// whatever its parent does; applied after each frame, once everything else has moved.
class stayPosition : public Component {
 public:
  glm::vec3 position{0.0f};
  Ref<GameObject> follow;

  void LateUpdate() override;
};
