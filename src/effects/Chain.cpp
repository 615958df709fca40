/*
 * Copies the parent's position plus the offset each frame; without a parent it is left at the
 * origin, where Awake puts it.
 */
#include "effects/Chain.h"

#include "platform/engine/GameObject.h"
#include "shared/ScreenBounds.h"

void Chain::Awake() {
  transform()->SetPosition(glm::vec3(0.0f));
  if (auto corner = ScreenTopRight()) screenBounds = *corner;
}

void Chain::Update() {
  if (parent) transform()->SetPosition(parent->position() + offset);
}

// True shows the two parts and false hides them, whatever the name suggests.
void Chain::Disable(bool witch) {
  if (handle) handle->gameObject()->SetActive(witch);
  if (end) end->gameObject()->SetActive(witch);
}
