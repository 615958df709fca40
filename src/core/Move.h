#pragma once

#include <string>

#include "platform/engine/Component.h"

// Scrolls scenery left (or down) with the world and removes it once it has left the screen.
class Move : public Component {
 public:
  float deleteAfter = 0.0f;
  float destroyOffset = -1.0f;
  float multiplier = 1.0f;
  bool enemySpeed = false;
  float speed = 0.0f;
  bool moveDown = false;
  std::string triggerName;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;
};
