#include "shared/ScreenBounds.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"

std::optional<glm::vec2> ScreenTopRight() {
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  // The camera is orthographic: the depth of the point does not move it on screen.
  glm::vec3 corner = cam->ScreenToWorldPoint(glm::vec3(Screen::width(), Screen::height(), 0.0f));
  return glm::vec2(corner.x, corner.y);
}
