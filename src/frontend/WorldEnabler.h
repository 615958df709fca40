#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

// Switches on the chosen world's scenery and off the others'.
class WorldEnabler : public Component {
 public:
  Ref<GameObject> worldOne, worldTwo, worldThree, worldFour;  // each optional
  bool again = true;

  void Check();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
};
