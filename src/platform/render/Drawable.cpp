#include "platform/render/Drawable.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"

namespace {
std::vector<Drawable*>& registry() {
  static std::vector<Drawable*> list;
  return list;
}
}  // namespace

Drawable::~Drawable() { UnregisterDrawable(); }

void Drawable::RegisterDrawable() {
  if (registered_) return;
  registered_ = true;
  registry().push_back(this);
}

void Drawable::UnregisterDrawable() {
  if (!registered_) return;
  registered_ = false;
  auto& list = registry();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

const std::vector<Drawable*>& Drawable::All() { return registry(); }

glm::vec2 View::WorldToScreen(glm::vec3 world) const {
  if (!camera) return glm::vec2(world);
  glm::vec3 offset = world - camera->drawPosition();
  glm::quat inverse = glm::inverse(camera->drawRotation());
  glm::vec3 local = inverse * offset;
  float ppu = camera->pixelsPerUnit();
  return {local.x * ppu + Screen::width() * 0.5f, local.y * ppu + Screen::height() * 0.5f};
}

float View::pixelsPerUnit() const { return camera ? camera->pixelsPerUnit() : 1.0f; }
