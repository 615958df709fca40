/*
 * Sets the world position late in each frame; `position` is an offset while `follow` is set and
 * the place itself otherwise.
 */
#include "effects/stayPosition.h"

#include "platform/engine/GameObject.h"

void stayPosition::LateUpdate() {
  if (follow) {
    transform()->SetPosition(follow->transform()->position() + position);
  } else {
    transform()->SetPosition(position);
  }
}
