#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/RaycastFilter.h"

// Lets presses through a control whose object is switched off, so a hidden panel's leftovers
// never swallow a click meant for what lies behind.
class IgnoreUiRaycastWhenInactive : public Component, public RaycastFilter {
 public:
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;
};
