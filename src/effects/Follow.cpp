/*
 * Closes a share of the gap per physics step: at lerpSpeed 0.1, 10 units become 9, then 8.1.
 */
#include "effects/Follow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"

void Follow::FixedUpdate() {
  if (!followObject) return;
  glm::vec3 target = followObject->transform()->position() + offset;
  transform()->SetPosition(Mathf::Lerp(transform()->position(), target, lerpSpeed));
}
