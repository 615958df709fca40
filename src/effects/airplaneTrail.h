#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "effects/LocalDirections.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class LineRenderer;

// A line that trails its object with a spring-like lag: each point eases toward a fixed
// spacing behind the point before it, so the line bends as the airplane turns. The arrays
// are made once, before the first frame, and written in place each frame.
class airplaneTrail : public Component {
 public:
  int trailResolution = 8;
  Ref<LineRenderer> lineRenderer;
  std::vector<glm::vec3> lineSegmentPositions;
  std::vector<glm::vec3> lineSegmentVelocities;
  float offset = 0.2f;
  glm::vec3 facingDirection{0.0f};
  LocalDirections localDirectionToUse = XAxis;
  float lagTime = 0.05f;

  void Start() override;
  void Update() override;

 private:
  glm::vec3 Direction() const;
};
