#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Event.h"

class RectTransform;

// A window (the viewport) onto a larger content rectangle that the pointer drags, or the
// mouse wheel scrolls, along the enabled axes.
//
// The content is a child of the viewport (the viewport is this object's rectangle unless
// set; give it a RectMask to clip). The content never leaves the viewport uncovered: each
// frame its anchoredPosition is clamped so that its edges stay outside the viewport's, and
// a content smaller than the viewport rests where its pivot puts it. After a drag the
// content glides on (inertia) and slows down by decelerationRate per second. Game code may
// read and set content->anchoredPosition(); a position set out of range is clamped in the
// same frame's LateUpdate. Movement runs on unscaled time, so it works while the game is
// paused.
class ScrollView : public Component, public DragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // the fraction of speed left after one second
  float scrollSensitivity = 40.0f;  // viewport units per wheel step
  // Told with the content's anchoredPosition whenever it moves.
  Event<glm::vec2> onValueChanged;

  glm::vec2 velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool dragging() const { return dragging_; }

  void OnBeginDrag(glm::vec2 pressPosition) override;
  void OnDrag(glm::vec2 position) override;
  void OnEndDrag(glm::vec2 position) override;
  // One mouse-wheel movement while the pointer is over the view.
  void OnScroll(glm::vec2 delta);

  void LateUpdate() override;
  void OnDisable() override;

 private:
  RectTransform* viewRect() const;
  // How far the content must move (in the viewport's space) to cover the viewport.
  glm::vec2 ClampOffset(glm::vec2 position) const;
  void MoveContent(glm::vec2 position);

  glm::vec2 pressLocal_{0.0f};
  glm::vec2 startPosition_{0.0f};
  glm::vec2 lastPosition_{0.0f};
  glm::vec2 velocity_{0.0f};
  bool dragging_ = false;
  bool notified_ = false;
};
