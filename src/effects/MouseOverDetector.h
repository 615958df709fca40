#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

// Shows an object (a tooltip, a highlight) only while the pointer is over this one. Hiding
// this object ends the hover too: no pointer exit comes then, and the hint would otherwise be
// back, stale, the next time the object shows.
class MouseOverDetector : public Component {
 public:
  Ref<GameObject> enabler;

  void OnPointerEnter() override;
  void OnPointerExit() override;
  void OnDisable() override;
};
