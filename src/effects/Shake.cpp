/*
 * Records the starting place and turn once, then computes each frame's pose from them and the
 * clock, so no error builds up.
 */
#include "effects/Shake.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void Shake::Awake() {
  startingRot = transform()->eulerAngles();
  const glm::vec3 p = transform()->position();
  startingPos = glm::vec2(p.x, p.y);
}

void Shake::Update() {
  const float t = Time::time();
  // Sine on x and cosine on y trace a circle of radius `amount`; at t = 0 the object stands
  // `amount` above its start.
  sin.x = startingPos.x + std::sin(t * speed) * amount;
  sin.y = startingPos.y + std::cos(t * speed) * amount;
  rot.z = startingRot.z + std::cos(t * rotSpeed) * rotAmount;
  transform()->SetPosition(sin);
  transform()->SetEulerAngles(rot);
}
