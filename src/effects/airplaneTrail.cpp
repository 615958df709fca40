/*
 * Keeps a chain of world-space points and hands them to a line renderer. Start sizes the arrays
 * and lays the points out straight; Update pins the first point to the object, then damps each
 * later one toward its predecessor, front to back. Positions and velocities carry over between
 * frames, one pair per point.
 */
#include "effects/airplaneTrail.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"

glm::vec3 airplaneTrail::Direction() const {
  switch (localDirectionToUse) {
    case XAxis: return transform()->right();
    case YAxis: return transform()->up();
    case ZAxis: return transform()->forward();
  }
  // Reached for a stored value outside the enum; the spacing is then zero and the points gather on
  // the object.
  return glm::vec3(0.0f);
}

void airplaneTrail::Start() {
  // A negative resolution would become a huge size in the casts below.
  trailResolution = std::max(trailResolution, 0);
  lineRenderer = GetComponent<LineRenderer>();
  if (lineRenderer) {
    lineRenderer->SetPositionCount(trailResolution);
    lineRenderer->useWorldSpace = true;
  }
  lineSegmentPositions.assign(static_cast<size_t>(trailResolution), glm::vec3(0.0f));
  lineSegmentVelocities.assign(static_cast<size_t>(trailResolution), glm::vec3(0.0f));
  facingDirection = Direction();
  const glm::vec3 here = transform()->position();
  for (int i = 0; i < trailResolution; ++i) {
    // With the default offset of 0.2, point 3 starts 0.6 from the object, so the line does not
    // sweep in from the origin.
    lineSegmentPositions[static_cast<size_t>(i)] = here + facingDirection * (offset * static_cast<float>(i));
  }
}

void airplaneTrail::Update() {
  facingDirection = Direction();
  const float dt = Time::deltaTime();
  LineRenderer* line = lineRenderer.get();
  for (size_t i = 0; i < lineSegmentPositions.size(); ++i) {
    if (i == 0) {
      lineSegmentPositions[0] = transform()->position();
    } else {
      // Toward the previous point as it stands this frame, so the line reacts in one frame.
      glm::vec3 target = lineSegmentPositions[i - 1] + facingDirection * offset;
      lineSegmentPositions[i] = Mathf::SmoothDamp(lineSegmentPositions[i], target, lineSegmentVelocities[i], lagTime, dt);
    }
    if (line && static_cast<int>(i) < line->positionCount()) line->SetPosition(static_cast<int>(i), lineSegmentPositions[i]);
  }
}
