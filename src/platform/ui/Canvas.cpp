/*
 * Flattens a tree of widgets into nodes_, then draws or hit-tests that list. Draw, Raycast and
 * RaycastAll run UpdateLayout first: it places the canvas, collects active objects parents first,
 * fits layout groups from the leaves up and arranges rectangles from the root down. Nodes refer to
 * their graphics by ranges in graphics_, and each node's end index lets a walk jump over its
 * subtree. Both lists hold raw pointers, so they are meant to be used right after a layout.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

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

// Kept in enabling order, which EventSystem uses to break ties, so a canvas that is disabled and
// enabled again moves to the back of the list.
std::vector<Canvas*>& registry() {
  static std::vector<Canvas*> list;
  return list;
}

glm::mat4 LocalMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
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
  // The registry serves layout and hit tests, while drawing goes through the Drawable
  // registration, so OnDisable has to undo both.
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
  // An overlay's world units are already pixels. Past this test a ScreenSpaceCamera canvas is sure
  // to have a camera, so the dereference below holds.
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
    // With the pivot in the middle, a 1920 x 1080 overlay has its centre at (960, 540) and one
    // corner at (0, 0).
    t->SetPosition(glm::vec3(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f));
    t->SetRotation(Mathf::Identity());
    t->SetLocalScale(glm::vec3(1.0f));
  } else {
    const Transform* cam = worldCamera->transform();
    t->SetPosition(cam->position() + cam->forward() * planeDistance);
    t->SetRotation(cam->rotation());
    // One canvas unit becomes one screen pixel: at 100 pixels per unit the scale is 0.01, and a
    // width of 1920 spans 19.2 world units.
    t->SetLocalScale(glm::vec3(1.0f / worldCamera->pixelsPerUnit()));
  }
}

void Canvas::UpdateLayout() {
  PlaceRoot();
  nodes_.clear();
  graphics_.clear();
  Collect(transform(), -1);
  // Sizes first, children before parents (a later node is never an ancestor of an earlier
  // one), then places from the root down.
  for (size_t i = nodes_.size(); i-- > 0;) {
    if (nodes_[i].layout) nodes_[i].layout->FitToChildren();
  }
  for (Node& node : nodes_) Arrange(node);
}

// Adds the object and its active descendants depth first. The object's graphics are all pushed
// before the recursion, so they form one unbroken run that firstGraphic and graphicCount describe.
// An inactive or dying object drops its whole subtree; if that is the root, nodes_ stays empty,
// which the callers check.
void Canvas::Collect(Transform* t, int parent) {
  GameObject* object = t->gameObject();
  if (!object->activeInHierarchy() || object->destroying()) return;
  auto index = static_cast<uint32_t>(nodes_.size());
  Node node;
  node.object = object;
  node.parent = parent;
  node.firstGraphic = static_cast<uint32_t>(graphics_.size());
  for (const auto& c : object->components()) {
    Component* component = c.get();
    if (component->removing()) continue;
    // A RectTransform is taken whether enabled or not, while the kinds below count only when
    // enabled. Of several rectangles, groups or layouts on one object the first wins.
    if (auto* rect = dynamic_cast<RectTransform*>(component)) {
      if (!node.rect) node.rect = rect;
    } else if (auto* graphic = dynamic_cast<Graphic*>(component)) {
      if (graphic->enabled()) graphics_.push_back(graphic);
    } else if (!component->enabled()) {
      continue;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(component)) {
      if (!node.group) node.group = group;
    } else if (dynamic_cast<RectMask*>(component)) {
      node.mask = true;
    } else if (auto* layout = dynamic_cast<LayoutGroup*>(component)) {
      if (!node.layout) node.layout = layout;
    }
  }
  node.graphicCount = static_cast<uint32_t>(graphics_.size()) - node.firstGraphic;
  nodes_.push_back(node);
  for (Transform* child : t->children()) Collect(child, static_cast<int>(index));
  // Looked up by index, because the recursion may have grown nodes_ and moved its elements. If the
  // root has child A with one child of its own, then child B, they are nodes 0 to 3 and A's end is
  // 3, the index of B.
  nodes_[index].end = static_cast<uint32_t>(nodes_.size());
}

// Needs the parent arranged first, since it reads the parent's layoutSize_ and world matrix. The
// node is synced before its layout group arranges the children, and the children get their own
// turn later in UpdateLayout's loop.
void Canvas::Arrange(Node& node) {
  const Node* parent = node.parent >= 0 ? &nodes_[static_cast<size_t>(node.parent)] : nullptr;
  const RectTransform* parentRect = parent ? parent->rect : nullptr;
  if (node.rect && parent) node.rect->SyncWith(parentRect, parentRect ? parentRect->layoutSize_ : glm::vec2(0.0f));
  if (node.rect && !parent) node.rect->Sync();
  if (node.layout) node.layout->ArrangeChildren();
  const Transform* t = node.object->transform();
  node.world = parent ? parent->world * LocalMatrix(*t) : t->localToWorldMatrix();
  if (!node.rect) return;
  glm::vec2 size = node.rect->layoutSize_;
  // A 200 x 100 rectangle with pivot (0.5, 0.5) has lo (-100, -50) and hi (100, 50); the corners
  // go round it in order from lo.
  glm::vec2 lo = -node.rect->pivot * size, hi = lo + size;
  const glm::vec2 local[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) node.corners[i] = glm::vec3(node.world * glm::vec4(local[i], 0.0f, 1.0f));
}

ScreenQuad Canvas::QuadOf(const Node& node, const Camera* camera) const {
  ScreenQuad quad;
  for (int i = 0; i < 4; ++i) quad.corners[i] = WorldToScreen(node.corners[i], camera);
  return quad;
}

DrawSpace Canvas::drawSpace() const { return drawsAsOverlay() ? DrawSpace::ScreenOverlay : DrawSpace::World; }

bool Canvas::VisibleTo(const Camera& camera) const {
  if (renderMode == CanvasRenderMode::ScreenSpaceCamera) return worldCamera.get() == &camera;
  return true;
}

void Canvas::Draw(Graphics& graphics, const View& view) {
  if (!isVisible()) return;
  UpdateLayout();
  if (!nodes_.empty()) DrawNode(graphics, 0, 1.0f, view.camera);
}

void Canvas::DrawNode(Graphics& graphics, uint32_t index, float alpha, const Camera* camera) const {
  const Node& node = nodes_[index];
  // Nested groups multiply: 0.5 inside 0.5 draws at 0.25. At zero the whole subtree is skipped.
  if (node.group) alpha *= Mathf::Clamp01(node.group->alpha);
  if (alpha <= 0.0f) return;
  ScreenQuad quad;
  if (node.rect) {
    quad = QuadOf(node, camera);
    for (uint32_t g = node.firstGraphic; g < node.firstGraphic + node.graphicCount; ++g) {
      graphics_[g]->DrawGraphic(graphics, quad, node.rect->layoutSize_, alpha);
    }
  }
  bool clip = node.rect && node.mask;
  // The clip starts after the node's own graphics, so a mask cuts only what lies below it.
  if (clip) graphics.PushClip(quad.Bounds());
  for (uint32_t child = index + 1; child < node.end; child = nodes_[child].end) DrawNode(graphics, child, alpha, camera);
  if (clip) graphics.PopClip();
}

Graphic* Canvas::Raycast(glm::vec2 screen) {
  Graphic* top = nullptr;
  if (!isVisible()) return top;
  UpdateLayout();
  if (!nodes_.empty()) RaycastNode(0, screen, top, nullptr);
  return top;
}

void Canvas::RaycastAll(glm::vec2 screen, std::vector<Graphic*>& frontToBack) {
  if (!isVisible()) return;
  UpdateLayout();
  if (nodes_.empty()) return;
  size_t first = frontToBack.size();
  Graphic* top = nullptr;
  RaycastNode(0, screen, top, &frontToBack);
  // The walk appended hits back to front. Only this canvas's part is reversed, so what the caller
  // had already collected keeps its place.
  std::reverse(frontToBack.begin() + static_cast<std::ptrdiff_t>(first), frontToBack.end());
}

// Walks in drawing order, so the last graphic hit is the one drawn on top.
void Canvas::RaycastNode(uint32_t index, glm::vec2 screen, Graphic*& top, std::vector<Graphic*>* all) const {
  const Node& node = nodes_[index];
  if (node.group && !node.group->blocksRaycasts) return;
  bool inside = false;
  if (node.rect) {
    ScreenQuad quad = QuadOf(node, eventCamera());
    inside = quad.Contains(screen);
    for (uint32_t g = node.firstGraphic; inside && g < node.firstGraphic + node.graphicCount; ++g) {
      Graphic* graphic = graphics_[g];
      if (!graphic->raycastTarget || !graphic->HitTest(screen, quad) || !PassesFilters(*graphic, screen)) continue;
      top = graphic;
      if (all) all->push_back(graphic);
    }
  }
  // Without a mask the children are tested even when the point is outside this rectangle, since
  // they may stick out of it.
  if (node.rect && node.mask && !inside) return;
  for (uint32_t child = index + 1; child < node.end; child = nodes_[child].end) RaycastNode(child, screen, top, all);
}

// A single refusal from an enabled filter on the graphic or an ancestor is enough. The canvas's
// own object is still asked before the walk stops there.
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
