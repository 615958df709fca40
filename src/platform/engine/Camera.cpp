/*
 * Keeps a process-wide list of enabled cameras and converts between screen pixels and world points
 * for an orthographic view. OnEnable and OnDisable maintain the list that main() searches. The
 * conversions use the plain pose of the transform; only drawPosition and drawRotation add the
 * shake.
 */
#include "platform/engine/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"

namespace {
std::vector<Camera*>& cameras() {
  static std::vector<Camera*> list;
  return list;
}
}  // namespace

void Camera::OnEnable() { cameras().push_back(this); }

void Camera::OnDisable() {
  auto& list = cameras();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
  Camera* any = nullptr;
  for (Camera* c : cameras()) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!any) any = c;
  }
  return any;
}

const std::vector<Camera*>& Camera::allCameras() { return cameras(); }

float Camera::pixelsPerUnit() const {
  // A screen 1080 high at the default size of 5.4 gives 1080 / 10.8 = 100 pixels per unit. The
  // floor keeps a zero or negative size from dividing by zero or flipping the view.
  return static_cast<float>(Screen::height()) / (2.0f * std::max(orthographicSize, 1e-4f));
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const Transform* t = transform();
  float ppu = pixelsPerUnit();
  float dx = (screen.x - Screen::width() * 0.5f) / ppu;
  float dy = (screen.y - Screen::height() * 0.5f) / ppu;
  return t->position() + t->right() * dx + t->up() * dy + t->forward() * screen.z;
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const Transform* t = transform();
  glm::vec3 d = world - t->position();
  float ppu = pixelsPerUnit();
  return {glm::dot(d, t->right()) * ppu + Screen::width() * 0.5f,
          glm::dot(d, t->up()) * ppu + Screen::height() * 0.5f, glm::dot(d, t->forward())};
}

Ray Camera::ScreenPointToRay(glm::vec3 screen) const {
  return Ray{ScreenToWorldPoint(glm::vec3(screen.x, screen.y, 0.0f)), transform()->forward()};
}

glm::vec3 Camera::drawPosition() const { return transform()->position() + shakePosition; }

// Multiplied on the right, so the shake turns about the camera's own axes.
glm::quat Camera::drawRotation() const { return transform()->rotation() * Mathf::Euler(shakeRotation); }
