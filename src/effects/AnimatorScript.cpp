/*
 * Passes the configured name to the animator when the type is Trigger.
 */
#include "effects/AnimatorScript.h"

#include "platform/render/Animator.h"

void AnimatorScript::ButtonPress() {
  if (animTIPE == animType::Trigger && anim) anim->SetTrigger(nameOfAnimCon);
}
