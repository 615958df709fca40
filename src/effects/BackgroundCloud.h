#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Game;

// A background layer that scrolls left with the game speed and jumps back to where it
// started at a configured point, for an endless strip.
class BackgroundCloud : public Component {
 public:
  float speed = 0.1f;
  Ref<Game> game;
  float resetX = -19.2f;
  glm::vec3 t{0.0f};

  void Awake() override;
  void Update() override;
};
