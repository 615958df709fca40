/*
 * Makes the launch counter's object and hangs a hidden review prompt on it. BuildReviewPrompt
 * looks the object up by name first and builds a new one when no LaunchManager is found there.
 * BuildPrompt then lays out a canvas of its own under that object, and the manager keeps it as
 * `prompter`. Nothing here shows the prompt: its two buttons just hide it, and REVIEW also calls
 * SetupReview.
 */
#include "content/menu/ReviewPrompt.h"

#include <string>

#include "ads/LaunchManager.h"
#include "content/kit/Kit.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shared/Product.h"

namespace {

using Kit::kCentre;
using Kit::Rgb;

// Above the menu and its pop-ups: the prompt is answered before anything else is pressed.
constexpr int kPromptOrder = 50;

GameObject* BuildPrompt(LaunchManager* manager, Transform* parent) {
  GameObject* canvasObject = GameObject::Create("Review Prompt", parent);
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->drawOrder = kPromptOrder;
  canvasObject->AddComponent<RectTransform>()->Stretch();
  Image* shade = Kit::MakeBackdrop("Shade", canvasObject->transform(), Rgb(0x0b1020, 0.7f));
  Image* panel = Kit::MakeImage("Panel", shade->transform(), "Sprites/UiPanel", kCentre, glm::vec2(0),
                                glm::vec2(860, 460));
  Kit::MakeText("Title", panel->transform(), "Enjoying " + std::string(Product::kTitle) + "?", 56, kCentre, glm::vec2(0, 140), glm::vec2(780, 80),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  Kit::MakeText("Ask", panel->transform(), "A review on the store page helps the game find new pilots.", 32, kCentre,
                glm::vec2(0, 40), glm::vec2(760, 100), TextAlign::MiddleCenter, Rgb(0xdfe8ff), false);
  // The handlers hold Refs and test them on every press, since the canvas and the manager can go
  // away independently of these closures.
  Ref<GameObject> prompt(canvasObject);
  Kit::MakeButton("Review", panel->transform(), "REVIEW", kCentre, glm::vec2(-160, -130), glm::vec2(280, 90),
                  [ref = Ref<LaunchManager>(manager), prompt] {
                    // Hidden first, so the prompt is already off the screen when SetupReview runs.
                    if (prompt) prompt->SetActive(false);
                    if (ref) ref->SetupReview();
                  }, true);
  Kit::MakeButton("Not Now", panel->transform(), "NOT NOW", kCentre, glm::vec2(160, -130), glm::vec2(280, 90),
                  [prompt] {
                    if (prompt) prompt->SetActive(false);
                  });
  canvasObject->SetActive(false);
  return canvasObject;
}

}  // namespace

LaunchManager* BuildReviewPrompt() {
  if (GameObject* existing = GameObject::Find(LaunchManager::kObjectName)) {
    if (auto* manager = existing->GetComponent<LaunchManager>()) return manager;
  }
  GameObject* root = GameObject::Create(LaunchManager::kObjectName);
  auto* manager = root->AddComponent<LaunchManager>();
  // The manager has to exist before the prompt is built, because the REVIEW button captures a Ref
  // to it.
  manager->prompter = BuildPrompt(manager, root->transform());
  return manager;
}
