#pragma once

#include "platform/engine/Component.h"

// Removes its object, or switches it off, `after` seconds after each activation (with
// doItYa) or after Startdo. Switching the object off stops the count; the next activation
// starts it again from the beginning.
class destroyAfter : public Component {
 public:
  float after = 1.0f;
  bool destroy = false;
  bool doItYa = true;

  void Startdo();
  Routine DoIt();

  void OnEnable() override;
};
