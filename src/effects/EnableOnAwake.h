#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

// Switches objects on when the scene starts, so they can stay hidden while a scene is laid
// out. An object under a hidden parent gets its own flag set, and shows once the parent does.
class EnableOnAwake : public Component {
 public:
  std::vector<Ref<GameObject>> enable;

  void Awake() override;
};
