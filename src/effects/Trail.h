#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

// Shows the trail of the equipped skin: one object per skin, in the hangar's skin order. The
// skin is read once, when the airplane is made; a later change waits for the next run.
class Trail : public Component {
 public:
  std::vector<Ref<GameObject>> trails;

  // Exactly the trail `number` shows; past the end of the list none does.
  void Hide(int number);

  void Awake() override;
};
