/*
 * Reapplies the world rotation and the local place late in each frame, holding local z at 0.
 */
#include "effects/childRotation.h"

#include "platform/engine/GameObject.h"

void childRotation::LateUpdate() {
  transform()->SetEulerAngles(rotation);
  transform()->SetLocalPosition(glm::vec3(offset, 0.0f));
}
