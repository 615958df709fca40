#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

// A control that calls its onClick listeners when pressed and released on it while
// interactable.
class Button : public Selectable {
 public:
  Event<> onClick;

  void OnPointerClick() override;
};
