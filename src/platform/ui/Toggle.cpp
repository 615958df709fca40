/*
 * Holds an on/off state, mirrors it in the checkmark's enabled flag, and tells listeners when
 * SetIsOn really changes it.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowCheckmark();
}

void Toggle::ShowCheckmark() {
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::OnPointerClick() {
  if (IsInteractable()) SetIsOn(!isOn_);
}
