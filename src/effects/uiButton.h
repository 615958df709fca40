#pragma once

#include "shared/Sound.h"
#include "platform/engine/Component.h"

// The sounds of a control: one when the pointer comes over it, one when it is clicked. A scene
// without an audio manager (a test, a tool) stays silent.
class uiButton : public Component {
 public:
  Sound hoverSound;
  Sound clickSound;

  void Hover();
  void Click();
};
