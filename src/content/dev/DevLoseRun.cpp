/*
 * Runs two timers off the game's dead flag: one counts a life and zeroes the airplane's health
 * when it is up, the other counts the game-over screen and presses revive once.
 */
#include "content/dev/DevLoseRun.h"

#include "core/Airplane.h"
#include "core/Game.h"
#include "core/ReviveButton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"

void DevLoseRun::Update() {
  Game* game = Game::instance.get();
  if (!game) return;
  if (!game->dead) {
    over_ = 0.0f;
    pressed_ = false;
    alive_ += Time::deltaTime();
    if (loseAfter > 0.0f && alive_ >= loseAfter && Airplane::instance) {
      Airplane::instance->health = 0.0f;
      alive_ = 0.0f;
    }
    return;
  }
  over_ += Time::deltaTime();
  if (reviveAfter <= 0.0f || pressed_ || over_ < reviveAfter || !game->gameOverGO) return;
  // As a player would: only a button that can be pressed is.
  auto* revive = game->gameOverGO->GetComponentInChildren<ReviveButton>();
  if (revive && revive->butt && revive->butt->interactable) revive->PressButt();
  // Set even when no pressable button was found, so each death gets a single try.
  pressed_ = true;
}
