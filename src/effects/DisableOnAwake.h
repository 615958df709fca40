#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

// Switches objects off when the scene starts, so they can stay visible while a scene is laid
// out. Objects already hidden by a parent are left as they are.
class DisableOnAwake : public Component {
 public:
  std::vector<Ref<GameObject>> disable;

  void Awake() override;
};
