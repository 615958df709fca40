#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

// Shows an object (a tooltip, a highlight) only while the pointer is over this one.
class MouseOverDetector : public Component {
 public:
  Ref<GameObject> enabler;

  void OnPointerEnter() override;
  void OnPointerExit() override;
};
