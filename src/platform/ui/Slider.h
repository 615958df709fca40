#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

class RectTransform;

// A value between minValue and maxValue, shown by a fill rectangle and an optional handle, and
// set by pressing or dragging along the slider while interactable.
//
// The value is always inside the range (rounded when wholeNumbers); changing the range or the
// rounding re-clamps it. onValueChanged is told once per actual change. The fill rectangle
// spans its parent from the start up to the value (its anchors are set); a fill that holds a
// Filled Image is cut by fillAmount instead, so it can sit anywhere. The handle's anchors are
// set to the value's point of its parent.
class Slider : public Selectable, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  Event<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  // The value as 0..1 of the range (0 for an empty range).
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown() override;
  bool useDragThreshold() const override { return false; }
  void OnDrag(glm::vec2 position) override;
  void OnEnable() override { UpdateVisuals(); }
  // The fill and handle follow each frame too, so rectangles assigned after the value show it.
  void LateUpdate() override {
    Selectable::LateUpdate();
    UpdateVisuals();
  }

 private:
  float Constrain(float v) const;
  void Apply(float v, bool notify);
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

  float value_ = 0.0f;
  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  bool wholeNumbers_ = false;
};
