#pragma once

#include "platform/engine/Ref.h"
#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

class Graphic;

// An on/off switch: a click flips it while interactable; the checkmark graphic shows while on.
// onValueChanged is told once per actual change, with the new state.
class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;  // the checkmark
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  // For set-up and for code that mirrors a stored value: no listener is told.
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick() override;
  void OnEnable() override { ShowCheckmark(); }
  void LateUpdate() override {
    Selectable::LateUpdate();
    ShowCheckmark();
  }

 private:
  void ShowCheckmark();
  bool isOn_ = true;
};
