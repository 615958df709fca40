/*
 * The calling control supplies the trigger name, so one method serves each animation.
 */
#include "effects/CustomDropdown.h"

#include "platform/render/Animator.h"

void CustomDropdown::SetAnimation(const std::string& animationName) {
  if (dropdownAnimator) dropdownAnimator->SetTrigger(animationName);
}
