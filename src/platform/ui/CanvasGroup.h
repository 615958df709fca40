#pragma once

#include "platform/engine/Component.h"

// Fades and gates a whole subtree of widgets: alpha multiplies every graphic below,
// interactable false disables every control below, blocksRaycasts false lets the pointer
// pass through the subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
