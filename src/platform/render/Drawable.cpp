/*
 * Keeps the list of registered drawables and maps world points to screen pixels. A view made by Of
 * holds a snapshot of the camera's pose, so it must be made again after the camera moves; an
 * unprepared view asks the camera on each call.
 */
#include "platform/render/Drawable.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"

namespace {
// Created on first use, so it exists even for a drawable registered during static initialisation.
std::vector<Drawable*>& registry() {
  static std::vector<Drawable*> list;
  return list;
}
}  // namespace

// Keeps a destroyed drawable from leaving a dangling pointer in the list.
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

// This is the live list, so registering or unregistering while iterating over it can invalidate
// the iterators.
const std::vector<Drawable*>& Drawable::All() { return registry(); }

View View::Of(const Camera* camera) {
  View view{camera};
  if (!camera) return view;
  // screen = ppu * (inverse(rotation) * (world - eye)).xy + centre, written as rows.
  glm::mat3 inverse = glm::mat3_cast(glm::inverse(camera->drawRotation()));
  view.ppu = camera->pixelsPerUnit();
  // glm indexes columns first, so these three elements form a row.
  view.toScreenX = glm::vec3(inverse[0][0], inverse[1][0], inverse[2][0]) * view.ppu;
  view.toScreenY = glm::vec3(inverse[0][1], inverse[1][1], inverse[2][1]) * view.ppu;
  glm::vec3 eye = camera->drawPosition();
  // With width 800, ppu 100, no rotation and the eye at x = 2, the offset is 400 - 200 = 200, and
  // world x = 3 lands at 500.
  view.toScreenOffset = {Screen::width() * 0.5f - glm::dot(view.toScreenX, eye),
                         Screen::height() * 0.5f - glm::dot(view.toScreenY, eye)};
  view.prepared = true;
  return view;
}

glm::vec2 View::WorldToScreen(glm::vec3 world) const {
  if (!camera) return glm::vec2(world);
  if (prepared) return {glm::dot(toScreenX, world) + toScreenOffset.x, glm::dot(toScreenY, world) + toScreenOffset.y};
  glm::vec3 offset = world - camera->drawPosition();
  glm::quat inverse = glm::inverse(camera->drawRotation());
  glm::vec3 local = inverse * offset;
  float ppu = camera->pixelsPerUnit();
  return {local.x * ppu + Screen::width() * 0.5f, local.y * ppu + Screen::height() * 0.5f};
}

glm::vec2 View::WorldToScreenVector(glm::vec3 displacement) const {
  if (prepared) return {glm::dot(toScreenX, displacement), glm::dot(toScreenY, displacement)};
  // Subtracting the mapped origin cancels the eye and screen centre, leaving only rotation and
  // scale.
  return WorldToScreen(displacement) - WorldToScreen(glm::vec3(0.0f));
}

float View::pixelsPerUnit() const {
  if (!camera) return 1.0f;
  return prepared ? ppu : camera->pixelsPerUnit();
}
