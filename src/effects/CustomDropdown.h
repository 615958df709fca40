#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Animator;

// Opens and closes a drop-down list by firing its animator's triggers from controls.
class CustomDropdown : public Component {
 public:
  Ref<Animator> dropdownAnimator;

  void SetAnimation(const std::string& animationName);
};
