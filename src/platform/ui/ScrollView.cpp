/*
 * Moves a content rectangle behind a viewport by drag, wheel and glide, holding it to the
 * viewport's edges. OnBeginDrag records the press point and the content's start, and OnDrag and
 * OnScroll move the content at once through MoveContent. LateUpdate measures the drag speed, runs
 * the glide after release, clamps again and raises onValueChanged. The limits come from
 * ClampOffset, which returns the correction to add to a proposed position.
 */
#include "platform/ui/ScrollView.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace {
// Below this speed (viewport units per second) the glide stops.
constexpr float kRestSpeed = 1.0f;
}  // namespace

RectTransform* ScrollView::viewRect() const {
  if (viewport) return viewport.get();
  return GetComponent<RectTransform>();
}

glm::vec2 ScrollView::ClampOffset(glm::vec2 position) const {
  RectTransform* view = viewRect();
  if (!content || !view) return glm::vec2(0.0f);
  // The content's box in the viewport's space if its pivot were at `position`.
  glm::vec3 corners[4];
  // Going through world space brings the content's own scale and rotation into the box.
  content->GetWorldCorners(corners);
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& c : corners) {
    glm::vec2 p(view->transform()->InverseTransformPoint(c));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  glm::vec2 shift = position - content->anchoredPosition();
  lo += shift;
  hi += shift;
  ScreenRect v = view->rect();
  glm::vec2 viewLo(v.x, v.y), viewHi(v.x + v.width, v.y + v.height);
  glm::vec2 offset(0.0f);
  for (int i = 0; i < 2; ++i) {
    if (!(i == 0 ? horizontal : vertical)) continue;
    float contentSize = hi[i] - lo[i], viewSize = viewHi[i] - viewLo[i];
    if (contentSize < viewSize) {
      // Too small to scroll: it stays where its pivot puts it.
      float spare = viewSize - contentSize;
      // The box is widened to the view's size, so the tests below pin it in place. With pivot.y =
      // 1 and 100 spare, all 100 goes below and the top edges line up.
      lo[i] -= spare * content->pivot[i];
      hi[i] += spare * (1.0f - content->pivot[i]);
    }
    // The box is now at least as large as the view, so at most one side needs correcting: content
    // starting 30 inside the low edge gets -30.
    if (lo[i] > viewLo[i]) offset[i] = viewLo[i] - lo[i];
    else if (hi[i] < viewHi[i]) offset[i] = viewHi[i] - hi[i];
  }
  return offset;
}

void ScrollView::MoveContent(glm::vec2 position) {
  if (!content) return;
  glm::vec2 current = content->anchoredPosition();
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  position += ClampOffset(position);
  if (position != current) content->SetAnchoredPosition(position);
}

void ScrollView::OnBeginDrag(glm::vec2 pressPosition) {
  RectTransform* view = viewRect();
  // A press that cannot be mapped into the view starts no drag.
  if (!content || !view || !view->ScreenPointToLocal(pressPosition, pressLocal_)) return;
  dragging_ = true;
  velocity_ = glm::vec2(0.0f);
  startPosition_ = content->anchoredPosition();
  lastPosition_ = startPosition_;
}

void ScrollView::OnDrag(glm::vec2 position) {
  RectTransform* view = viewRect();
  glm::vec2 local;
  if (!dragging_ || !content || !view || !view->ScreenPointToLocal(position, local)) return;
  // Measured from the start of the drag, not from the last event, so movement lost at an edge does
  // not pile up and the content stays under the pointer on the way back.
  MoveContent(startPosition_ + (local - pressLocal_));
}

void ScrollView::OnEndDrag(glm::vec2 /*position*/) { dragging_ = false; }

void ScrollView::OnScroll(glm::vec2 delta) {
  if (!content) return;
  // A wheel on a view that only scrolls sideways moves it sideways.
  if (!vertical && delta.x == 0.0f) delta = glm::vec2(delta.y, 0.0f);
  velocity_ = glm::vec2(0.0f);
  // Wheel up shows what is above: the content moves down.
  MoveContent(content->anchoredPosition() + glm::vec2(-delta.x, -delta.y) * scrollSensitivity);
}

void ScrollView::LateUpdate() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  glm::vec2 position = content->anchoredPosition();
  if (dragging_) {
    // Blends the old speed half and half with this frame's: from rest, a steady 400 units per
    // second reads 200, then 300. A pointer held still before release lets the speed fade.
    if (dt > 0.0f) velocity_ = glm::mix(velocity_, (position - lastPosition_) / dt, 0.5f);
  } else if (inertia && velocity_ != glm::vec2(0.0f)) {
    // The rate is the share of speed left after one second, whatever the frame rate: 0.25 leaves
    // half after half a second.
    velocity_ *= std::pow(decelerationRate, dt);
    if (glm::length(velocity_) < kRestSpeed) velocity_ = glm::vec2(0.0f);
    position += velocity_ * dt;
  } else {
    velocity_ = glm::vec2(0.0f);
  }
  glm::vec2 clamped = position;
  // The glide may have speed along a locked axis, so that coordinate is put back.
  if (!horizontal) clamped.x = content->anchoredPosition().x;
  if (!vertical) clamped.y = content->anchoredPosition().y;
  glm::vec2 offset = ClampOffset(clamped);
  clamped += offset;
  // Running into an edge ends the glide along that axis.
  for (int i = 0; i < 2; ++i) {
    if (offset[i] != 0.0f && !dragging_) velocity_[i] = 0.0f;
  }
  if (clamped != content->anchoredPosition()) content->SetAnchoredPosition(clamped);
  // The first pass only records the position. Later passes compare with the one before, so several
  // wheel steps in a frame raise a single event.
  if (clamped != lastPosition_ || !notified_) {
    if (notified_) onValueChanged.Invoke(clamped);
    notified_ = true;
  }
  lastPosition_ = clamped;
}

// A view disabled in mid-drag or mid-glide is at rest when enabled again.
void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}
