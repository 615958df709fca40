#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace {

std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> list;
  return list;
}

template <class T>
T* EnabledComponent(const GameObject* object) {
  T* c = object->GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

void FitNode(Transform* node) {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  for (Transform* child : node->children()) FitNode(child);
  if (LayoutGroup* group = EnabledComponent<LayoutGroup>(object)) group->FitToChildren();
}

void LayoutNode(Transform* node) {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  if (RectTransform* rt = object->GetComponent<RectTransform>()) rt->Sync();
  if (LayoutGroup* group = EnabledComponent<LayoutGroup>(object)) group->ArrangeChildren();
  for (Transform* child : node->children()) LayoutNode(child);
}

void QuadOf(const Canvas& canvas, const RectTransform& rt, const Camera* camera, ScreenQuad& quad) {
  glm::vec3 world[4];
  rt.GetWorldCorners(world);
  for (int i = 0; i < 4; ++i) quad.corners[i] = canvas.WorldToScreen(world[i], camera);
}

}  // namespace

const std::vector<Canvas*>& Canvas::allCanvases() { return registry(); }

void Canvas::ForceUpdateCanvases() {
  for (Canvas* c : registry()) {
    if (c->isRootCanvas() && c->isActiveAndEnabled()) c->UpdateLayout();
  }
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  UpdateLayout();
}

void Canvas::OnEnable() {
  registry().push_back(this);
  RegisterDrawable();
}

void Canvas::OnDisable() {
  auto& list = registry();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  UnregisterDrawable();
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  }
  return true;
}

bool Canvas::drawsAsOverlay() const {
  return renderMode == CanvasRenderMode::ScreenSpaceOverlay ||
         (renderMode == CanvasRenderMode::ScreenSpaceCamera && !worldCamera);
}

bool Canvas::isVisible() const {
  if (!isActiveAndEnabled() || !isRootCanvas()) return false;
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera && worldCamera) return worldCamera->isActiveAndEnabled();
  return true;
}

const Camera* Canvas::eventCamera() const {
  switch (renderMode) {
    case CanvasRenderMode::ScreenSpaceOverlay:
      return nullptr;
    case CanvasRenderMode::ScreenSpaceCamera:
      return worldCamera.get();
    case CanvasRenderMode::WorldSpace:
      return worldCamera ? worldCamera.get() : Camera::main();
  }
  return nullptr;
}

glm::vec2 Canvas::WorldToScreen(glm::vec3 world, const Camera* viewCamera) const {
  if (drawsAsOverlay()) return glm::vec2(world);
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera) {
    // The canvas rides on the camera's own pose: a shake moves the world, not the screen.
    return glm::vec2(worldCamera->WorldToScreenPoint(world));
  }
  return View{viewCamera}.WorldToScreen(world);
}

void Canvas::PlaceRoot() {
  if (renderMode == CanvasRenderMode::WorldSpace || !isRootCanvas()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
  rt->pivot = glm::vec2(0.5f);
  rt->sizeDelta = glm::vec2(Screen::width(), Screen::height());
  Transform* t = transform();
  if (drawsAsOverlay()) {
    t->SetPosition(glm::vec3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f));
    t->SetRotation(Mathf::Identity());
    t->SetLocalScale(glm::vec3(1.0f));
  } else {
    const Transform* cam = worldCamera->transform();
    t->SetPosition(cam->position() + cam->forward() * planeDistance);
    t->SetRotation(cam->rotation());
    t->SetLocalScale(glm::vec3(1.0f / worldCamera->pixelsPerUnit()));
  }
}

void Canvas::UpdateLayout() {
  PlaceRoot();
  FitNode(transform());
  LayoutNode(transform());
}

DrawSpace Canvas::drawSpace() const { return drawsAsOverlay() ? DrawSpace::ScreenOverlay : DrawSpace::World; }

bool Canvas::VisibleTo(const Camera& camera) const {
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera) return worldCamera.get() == &camera;
  return true;
}

void Canvas::Draw(Graphics& graphics, const View& view) {
  if (!isVisible()) return;
  UpdateLayout();
  DrawNode(graphics, transform(), 1.0f, view.camera);
}

void Canvas::DrawNode(Graphics& graphics, Transform* node, float alpha, const Camera* camera) const {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  if (CanvasGroup* group = EnabledComponent<CanvasGroup>(object)) alpha *= Mathf::Clamp01(group->alpha);
  if (alpha <= 0.0f) return;
  RectTransform* rt = object->GetComponent<RectTransform>();
  ScreenQuad quad;
  if (rt) QuadOf(*this, *rt, camera, quad);
  if (rt) {
    for (const auto& c : object->components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (graphic && graphic->isActiveAndEnabled()) graphic->DrawGraphic(graphics, quad, alpha);
    }
  }
  bool clip = rt && EnabledComponent<RectMask>(object);
  if (clip) graphics.PushClip(quad.Bounds());
  for (Transform* child : node->children()) DrawNode(graphics, child, alpha, camera);
  if (clip) graphics.PopClip();
}

Graphic* Canvas::Raycast(glm::vec2 screen) const {
  Graphic* top = nullptr;
  if (isVisible()) RaycastNode(transform(), screen, top, nullptr);
  return top;
}

void Canvas::RaycastAll(glm::vec2 screen, std::vector<Graphic*>& frontToBack) const {
  if (!isVisible()) return;
  size_t first = frontToBack.size();
  Graphic* top = nullptr;
  RaycastNode(transform(), screen, top, &frontToBack);
  std::reverse(frontToBack.begin() + static_cast<std::ptrdiff_t>(first), frontToBack.end());
}

// Walks in drawing order, so the last graphic hit is the one drawn on top.
void Canvas::RaycastNode(Transform* node, glm::vec2 screen, Graphic*& top, std::vector<Graphic*>* all) const {
  GameObject* object = node->gameObject();
  if (!object->activeInHierarchy()) return;
  if (CanvasGroup* group = EnabledComponent<CanvasGroup>(object); group && !group->blocksRaycasts) return;
  RectTransform* rt = object->GetComponent<RectTransform>();
  ScreenQuad quad;
  bool inside = false;
  if (rt) {
    QuadOf(*this, *rt, eventCamera(), quad);
    inside = quad.Contains(screen);
  }
  if (inside) {
    for (const auto& c : object->components()) {
      auto* graphic = dynamic_cast<Graphic*>(c.get());
      if (!graphic || !graphic->raycastTarget || !graphic->isActiveAndEnabled()) continue;
      if (!graphic->HitTest(screen, quad) || !PassesFilters(*graphic, screen)) continue;
      top = graphic;
      if (all) all->push_back(graphic);
    }
  }
  if (rt && !inside && EnabledComponent<RectMask>(object)) return;
  for (Transform* child : node->children()) RaycastNode(child, screen, top, all);
}

bool Canvas::PassesFilters(const Graphic& graphic, glm::vec2 screen) const {
  const Camera* camera = eventCamera();
  for (const Transform* t = graphic.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      auto* filter = dynamic_cast<const RaycastFilter*>(c.get());
      if (filter && c->enabled() && !filter->IsRaycastLocationValid(screen, camera)) return false;
    }
    if (t == transform()) break;
  }
  return true;
}
