/*
 * Builds a hidden full-screen image and the animator that shows it for a set time. The animator
 * sits on the image's parent, so switching the image off does not switch off the object that waits
 * for the next trigger.
 */
#include "content/kit/ScreenFlash.h"

#include <memory>

#include "content/kit/Kit.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Kit {

Animator* MakeScreenFlash(Canvas* hud, const std::string& name, const std::string& imageName, const std::string& trigger,
                          float seconds, glm::vec4 colour) {
  GameObject* root = MakeRect(name, hud->transform(), kCentre, glm::vec2(0), glm::vec2(0))->gameObject();
  root->transform()->SetAsFirstSibling();
  Image* image = MakeImage(imageName, root->transform(), "Sprites/DamageVignette", kCentre, glm::vec2(0),
                           glm::vec2(1920, 1080), colour);
  image->raycastTarget = false;
  image->gameObject()->SetActive(false);
  auto clip = std::make_shared<AnimationClip>();
  clip->name = trigger;
  clip->length = seconds;
  // The clip refers to the image by name, so imageName must match the child made above.
  clip->Active(imageName, {{0.0f, true}, {seconds, false}});
  auto controller = std::make_shared<AnimatorController>();
  controller->Trigger(trigger).State("Idle", nullptr).State(trigger, clip);
  // Going back to Idle, which has no clip, lets a later trigger start the flash afresh.
  controller->OnTrigger("", trigger, trigger).AfterClip(trigger, "Idle");
  auto* animator = root->AddComponent<Animator>();
  animator->controller = controller;
  return animator;
}

}  // namespace Kit
