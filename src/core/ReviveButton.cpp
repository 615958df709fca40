#include "core/ReviveButton.h"

#include <string>

#include "ads/AdManager.h"
#include "core/Game.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

void ReviveButton::OnEnable() {
  Application::LogLine(kLogLine);
  seconds = secondsToPress;
  if (butt) butt->interactable = true;
  if (slider) {
    slider->SetMaxValue(secondsToPress);
    slider->SetValue(secondsToPress);
  }
  if (Game* game = Game::instance.get(); game && revives) {
    revives->text = std::to_string(game->timesRevived) + " revives";
    // Also with none left, for the one frame before Update says "no".
    if (game->timesRevived <= 1) revives->text = std::to_string(game->timesRevived) + " revive";
  }
}

void ReviveButton::Update() {
  Game* game = Game::instance.get();
  if (!game) return;
  if (game->timesRevived > 0) {
    if (seconds >= 0.0f) {
      seconds -= Time::deltaTime();
      if (slider) slider->SetValue(seconds);
    } else if (butt && butt->interactable) {
      butt->interactable = false;  // the offer has run out
    }
  }
  if (game->timesRevived <= 0 && butt && butt->interactable) {
    butt->interactable = false;
    seconds = 0.0f;
    if (slider) slider->SetValue(0.0f);
    if (revives) revives->text = "no";
  }
}

void ReviveButton::PressButt() {
  if (Application::isEditor()) {
    if (Game::instance) Game::instance->ReviveAirplane();
    return;
  }
  // With no video loaded nothing happens and the offer keeps running down.
  if (AdManager::instance) AdManager::instance->DisplayVideoAd();
}
