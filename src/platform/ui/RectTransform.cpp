/*
 * Works out a rectangle's size and place from its parent's and keeps the Transform in step. size()
 * climbs the parent rectangles recursively, ReferencePoint turns the anchors into a point, and
 * SyncWith adds anchoredPosition_ to it. The state that ties them together is synced_: a local
 * position that differs from it was written from outside and is adopted. Corners, screen quads and
 * point mapping build on rect() and the canvas.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

RectTransform* RectTransform::parentRect() const {
  Transform* parent = transform()->parent();
  return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  Canvas* outermost = nullptr;
  for (const Transform* t = transform(); t; t = t->parent()) {
    // The climb goes on after a match, so the topmost of nested canvases wins.
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) outermost = c;
  }
  return outermost;
}

glm::vec2 RectTransform::size() const {
  const RectTransform* parent = parentRect();
  return SizeIn(parent ? parent->size() : glm::vec2(0.0f));
}

ScreenRect RectTransform::rect() const {
  glm::vec2 s = size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

glm::vec2 RectTransform::ReferencePoint(const RectTransform* parent, glm::vec2 parentSize) const {
  if (!parent) return glm::vec2(0.0f);
  // The parent's bottom-left corner, measured from its pivot. Across a parent 200 wide with pivot
  // 0.5, anchors 0 and 1 and an own pivot of 0.25 give lo = -100, hi = 100 and a reference point
  // of -50.
  glm::vec2 origin = -parent->pivot * parentSize;
  glm::vec2 lo = origin + anchorMin * parentSize;
  glm::vec2 hi = origin + anchorMax * parentSize;
  return lo + pivot * (hi - lo);
}

glm::vec2 RectTransform::ReferencePoint() const {
  const RectTransform* parent = parentRect();
  return ReferencePoint(parent, parent ? parent->size() : glm::vec2(0.0f));
}

glm::vec2 RectTransform::anchoredPosition() const {
  glm::vec2 local(transform()->localPosition());
  // A local position unlike synced_ was written directly, so the answer is derived from it without
  // waiting for the next sync.
  if (initialized_) return local == synced_ ? anchoredPosition_ : local - ReferencePoint();
  // Not laid out yet: what the first layout will make of it.
  return local != glm::vec2(0.0f) ? local - ReferencePoint() : anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  anchoredPosition_ = position;
  initialized_ = true;
  // Marks the current local position as already seen; otherwise Sync would take an earlier direct
  // write for a newer one and replace the position just set.
  synced_ = glm::vec2(transform()->localPosition());
  Sync();
}

void RectTransform::Sync() {
  const RectTransform* parent = parentRect();
  SyncWith(parent, parent ? parent->size() : glm::vec2(0.0f));
}

void RectTransform::SyncWith(const RectTransform* parent, glm::vec2 parentSize) {
  layoutSize_ = SizeIn(parentSize);
  glm::vec2 ref = ReferencePoint(parent, parentSize);
  glm::vec3 local = transform()->localPosition();
  glm::vec2 xy(local);
  if (!initialized_) {
    if (xy != glm::vec2(0.0f)) anchoredPosition_ = xy - ref;
    initialized_ = true;
  } else if (xy != synced_) {
    anchoredPosition_ = xy - ref;
  }
  glm::vec2 target = ref + anchoredPosition_;
  // Only x and y belong to the layout; z passes through unchanged.
  if (target != xy) transform()->SetLocalPosition(glm::vec3(target, local.z));
  synced_ = target;
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  ScreenRect r = rect();
  glm::mat4 m = transform()->localToWorldMatrix();
  out[0] = glm::vec3(m * glm::vec4(r.x, r.y, 0.0f, 1.0f));
  out[1] = glm::vec3(m * glm::vec4(r.x + r.width, r.y, 0.0f, 1.0f));
  out[2] = glm::vec3(m * glm::vec4(r.x + r.width, r.y + r.height, 0.0f, 1.0f));
  out[3] = glm::vec3(m * glm::vec4(r.x, r.y + r.height, 0.0f, 1.0f));
}

bool RectTransform::GetScreenQuad(ScreenQuad& quad) const {
  const Canvas* c = canvas();
  if (!c) return false;
  glm::vec3 world[4];
  GetWorldCorners(world);
  const Camera* camera = c->eventCamera();
  for (int i = 0; i < 4; ++i) quad.corners[i] = c->WorldToScreen(world[i], camera);
  return true;
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
  ScreenQuad quad;
  glm::vec2 uv;
  // Points outside the rectangle still map, to fractions below 0 or above 1, so a drag can go on
  // after the pointer leaves the view.
  if (!GetScreenQuad(quad) || !quad.Normalized(screen, uv)) return false;
  ScreenRect r = rect();
  local = glm::vec2(r.x + uv.x * r.width, r.y + uv.y * r.height);
  return true;
}
