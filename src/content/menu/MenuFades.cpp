/*
 * Builds two black covers, each with a one-state animation that changes only its vertical scale.
 * The opening one goes from 1 to 0 in 0.6 seconds, the closing one from 0 to 1 in a full second.
 */
#include "content/menu/MenuFades.h"

#include <memory>

#include "content/kit/Kit.h"
#include "frontend/Menu.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {

GameObject* Cover(Canvas* canvas, const char* name, const char* state, float seconds, glm::vec3 from, glm::vec3 to,
                  bool hideAtEnd) {
  Image* cover = Kit::MakeBackdrop(name, canvas->transform(), Kit::Rgb(0x000000));
  cover->raycastTarget = !hideAtEnd;  // the closing one takes every press while the scene leaves
  auto clip = std::make_shared<AnimationClip>();
  clip->name = state;
  clip->length = seconds;
  clip->Scale("", {{0.0f, from}, {seconds, to}});
  // Switches the opening cover off when its clip ends. The closing cover gets no such key, so it
  // stays over the screen at full size.
  if (hideAtEnd) clip->Active("", {{0.0f, true}, {seconds, false}});
  auto controller = std::make_shared<AnimatorController>();
  controller->State(state, clip);
  cover->gameObject()->AddComponent<Animator>()->controller = controller;
  return cover->gameObject();
}

}  // namespace

void BuildMenuFades(Canvas* canvas, Menu* menu) {
  menu->circleExit = Cover(canvas, "Exit Circle", "In", 0.6f, glm::vec3(1.0f), glm::vec3(1.0f, 0.0f, 1.0f), true);
  menu->circleEnter = Cover(canvas, "Enter Circle", "Out", 1.0f, glm::vec3(1.0f, 0.0f, 1.0f), glm::vec3(1.0f), false);
}
