#pragma once

#include "platform/engine/Component.h"

// Development only, from --dev-lose-after and --dev-revive-after, never in a player's run:
// shoots the airplane down a set time into each life, and presses the revive button a set
// time after each game-over screen, so that the death, the ads and the revive can be watched
// and captured without flying a whole run.
class DevLoseRun : public Component {
 public:
  float loseAfter = 0.0f;    // seconds of each life; 0 never
  float reviveAfter = 0.0f;  // seconds on the game-over screen; 0 never

  void Update() override;

 private:
  float alive_ = 0.0f;
  float over_ = 0.0f;
  bool pressed_ = false;
};
