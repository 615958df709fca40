/*
 * Rewrites the camera's depth and rotation late in each frame, keeping the x and y it finds.
 */
#include "effects/mainCamera.h"

#include "platform/engine/GameObject.h"

void mainCamera::SetBlur(bool /*on*/) {}

void mainCamera::LateUpdate() {
  Transform* t = transform();
  const glm::vec3 p = t->position();
  t->SetPosition(glm::vec3(p.x, p.y, -10.0f));
  t->SetLocalEulerAngles(glm::vec3(0.0f));
}
