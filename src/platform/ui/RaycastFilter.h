#pragma once

#include <glm/glm.hpp>

class Camera;

// A component that may veto hits on its object's graphics, and on its children's. The event
// system asks every enabled filter from the hit graphic up to its canvas; one "no" and the
// point passes through to whatever lies behind.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;
  // `eventCamera` is the camera the canvas maps points through, null for an overlay canvas.
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const = 0;
};
