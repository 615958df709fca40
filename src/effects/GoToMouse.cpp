/*
 * Each update reads the pointer and writes one position, converted through the main camera in
 * world mode.
 */
#include "effects/GoToMouse.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"

void GoToMouse::Update() {
  const glm::vec2 p = Input::mousePosition();
  if (ScreenOrWorldSpace) {
    transform()->SetPosition(glm::vec3(p, 0.0f) + offset);
    return;
  }
  Camera* cam = Camera::main();
  // Without a main camera the object keeps its last position.
  if (!cam) return;
  transform()->SetPosition(cam->ScreenToWorldPoint(glm::vec3(p, 0.0f)) + offset);
}
