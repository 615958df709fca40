#pragma once

#include <string>

#include "effects/animType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Animator;

// A control that fires an animator parameter when pressed. Only triggers have a meaning on a
// press; a Bool or Float parameter is left alone.
class AnimatorScript : public Component {
 public:
  std::string nameOfAnimCon;
  Ref<Animator> anim;
  animType animTIPE = animType::Trigger;

  void ButtonPress();
};
