/*
 * Records the start turn and size on waking, then swings around them with the clock while `start`
 * is set and otherwise writes the rest pose. Each value is computed from the recorded start, so
 * the wobble does not drift.
 */
#include "effects/uiSine.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

void uiSine::Awake() {
  startrot = transform()->localEulerAngles().z;
  startscale = transform()->localScale().x;
  if (randomized) random = static_cast<float>(Random::Range(-5000, 5000));
}

void uiSine::Update() {
  // An object made at size 0 is one that grows in by other means; wobbling it would fight that.
  if (startscale == 0.0f) return;
  const float t = Time::time();
  Transform* tr = transform();
  glm::vec3 e = tr->localEulerAngles();
  float s = startscale;
  if (start) {
    rot = startrot + std::cos(random + t * rotationFrequency) * rotationItensity;
    scale = startscale + std::sin(random + t * scaleFrequency) * scaleIntensity;
    tr->SetLocalEulerAngles(glm::vec3(e.x, e.y, rot));
    s = scale;
  } else {
    // Rest means a z turn of 0, not startrot.
    tr->SetLocalEulerAngles(glm::vec3(e.x, e.y, 0.0f));
  }
  // With no scale intensity the scale is never written, so other code may set it. The start x
  // serves for both axes.
  if (scaleIntensity != 0.0f) tr->SetLocalScale(glm::vec3(s, s, 1.0f));
}
