/*
 * Captures a base place and scale on waking, then derives each frame's place and scale from them
 * and the clock; the optional turn alone builds up frame by frame.
 */
#include "effects/sinMove.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

void sinMove::Awake() {
  if (sinOffset == 0.0f) sinOffset = static_cast<float>(Random::Range(0, 10000));
  startPosition = transform()->localPosition();
  if (startScale.x == 0.0f) startScale = transform()->localScale();
  // A preset offset is negated as well: 2 becomes a phase of −2.
  sinOffset = -sinOffset;
}

void sinMove::Update() {
  const float t = Time::time();
  Transform* tr = transform();
  const float a = sinOffset + t * frequencyPos;
  tr->SetLocalPosition(glm::vec3(startPosition.x + std::sin(a) * intensityPos,
                                 startPosition.y + std::cos(a) * intensityPos, 0.0f));
  // The absolute value means the width grows from its start and never shrinks below it: an
  // intensity of 0.2 swings x between start and start + 0.2, twice per sine period.
  const float pulse = std::abs(std::sin(sinOffset + t * frequencyScale) * intensityScale);
  tr->SetLocalScale(glm::vec3(startScale.x + pulse, startScale.y, 1.0f));
  // Below a tenth of a degree a second the turn is left out: data uses small values as "off".
  if (rotateIntensity > 0.1f) tr->SetEulerAngles(tr->eulerAngles() + glm::vec3(0.0f, 0.0f, rotateIntensity * Time::deltaTime()));
}
