/*
 * Answers the raycast filter with the object's active state, its parents' included.
 */
#include "effects/IgnoreUiRaycastWhenInactive.h"

#include "platform/engine/GameObject.h"

bool IgnoreUiRaycastWhenInactive::IsRaycastLocationValid(glm::vec2, const Camera*) const {
  return gameObject()->activeInHierarchy();
}
