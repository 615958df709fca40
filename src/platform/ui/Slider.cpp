/*
 * Keeps a number inside a range and maps it both ways: to anchors or fillAmount for display, and
 * from a pointer position for input. The setters end in Apply, which constrains, stores, redraws
 * and then notifies; presses and drags get there through SetFromPointer and SetNormalizedValue.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

float Slider::Constrain(float v) const {
  // NaN compares unequal even to itself, so a stored one would count as a change on every call.
  if (std::isnan(v)) v = minValue_;
  // The ends may be given in falling order; the clamp needs them sorted.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) v = static_cast<float>(Mathf::RoundHalfEven(v));
  return v;
}

void Slider::Apply(float v, bool notify) {
  float next = Constrain(v);
  // Compared after constraining: at value 1 in the range 0..1, SetValue(5) gives 1 again and tells
  // nobody.
  bool changed = next != value_;
  value_ = next;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Apply(v, true); }
void Slider::SetValueWithoutNotify(float v) { Apply(v, false); }

void Slider::SetMinValue(float v) {
  minValue_ = v;
  Apply(value_, true);
}

void Slider::SetMaxValue(float v) {
  maxValue_ = v;
  Apply(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Apply(value_, true);
}

float Slider::normalizedValue() const {
  if (minValue_ == maxValue_) return 0.0f;
  return Mathf::InverseLerp(minValue_, maxValue_, value_);
}

void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t))); }

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int i = axis();
  if (fillRect) {
    auto* image = fillRect->GetComponent<Image>();
    if (image && image->type == Image::Type::Filled) {
      image->fillAmount = t;
    } else {
      glm::vec2 lo(0.0f), hi(1.0f);
      // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the other axis stays
      // full.
      if (reversed()) lo[i] = 1.0f - t; else hi[i] = t;
      fillRect->anchorMin = lo;
      fillRect->anchorMax = hi;
    }
  }
  if (handleRect) {
    glm::vec2 lo(0.0f), hi(1.0f);
    lo[i] = hi[i] = reversed() ? 1.0f - t : t;
    handleRect->anchorMin = lo;
    handleRect->anchorMax = hi;
  }
}

// Along the rectangle the value moves in: the handle's parent, else the fill's, else this.
void Slider::SetFromPointer(glm::vec2 screen) {
  RectTransform* area = nullptr;
  if (handleRect) area = handleRect->parentRect();
  if (!area && fillRect) area = fillRect->parentRect();
  if (!area) area = GetComponent<RectTransform>();
  glm::vec2 local;
  if (!area || !area->ScreenPointToLocal(screen, local)) return;
  ScreenRect r = area->rect();
  int i = axis();
  float start = i == 0 ? r.x : r.y;
  float length = i == 0 ? r.width : r.height;
  // The division below needs a positive length.
  if (length <= 0.0f) return;
  // With start -100 and length 200, a local 50 gives 0.75, or 0.25 when reversed.
  float t = Mathf::Clamp01((local[i] - start) / length);
  SetNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown() {
  // The press is recorded even when the slider is not interactable; only the value is guarded.
  Selectable::OnPointerDown();
  if (IsInteractable()) SetFromPointer(Input::mousePosition());
}

void Slider::OnDrag(glm::vec2 position) {
  if (IsInteractable()) SetFromPointer(position);
}
