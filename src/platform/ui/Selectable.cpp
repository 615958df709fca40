/*
 * Turns pointer moments into one of four states and shows that state as a tint. The pointer
 * handlers record two flags; currentState() combines them with IsInteractable() on demand, and
 * LateUpdate reads the result, so no stored state can go stale.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Walks from this object up to the root: one enabled group with interactable off is enough to
  // block the control, while a disabled group is skipped.
  for (const Transform* t = transform(); t; t = t->parent()) {
    auto* group = t->gameObject()->GetComponent<CanvasGroup>();
    if (group && group->enabled() && !group->interactable) return false;
  }
  return true;
}

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  // Pressed needs both flags, so a held control shows Normal while the pointer is off it and
  // Pressed again when it returns.
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::OnPointerEnter() {
  pointerInside_ = true;
  onPointerEnter.Invoke();
}

void Selectable::OnPointerExit() {
  pointerInside_ = false;
  onPointerExit.Invoke();
}

void Selectable::OnPointerDown() { pointerDown_ = true; }

void Selectable::OnPointerUp() { pointerDown_ = false; }

void Selectable::Start() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
  // Cleared so that the control does not come back highlighted or pressed; onPointerExit is not
  // told.
  pointerInside_ = false;
  pointerDown_ = false;
}

// The tint follows the state once per frame, so a change of `interactable` from game code
// shows without a call.
void Selectable::LateUpdate() {
  if (!tintTransition || !targetGraphic) return;
  switch (currentState()) {
    case State::Normal: targetGraphic->tint = colors.normal; break;
    case State::Highlighted: targetGraphic->tint = colors.highlighted; break;
    case State::Pressed: targetGraphic->tint = colors.pressed; break;
    case State::Disabled: targetGraphic->tint = colors.disabled; break;
  }
}
