#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

struct Template;

// Brings single-player pickups in one unit beyond the right edge, at a random height, one
// after another at random whole-second intervals. It runs on its own clock: waves, the
// stage choice and the airplane's death do not stop it.
class PowerupSpawner : public Component {
 public:
  std::vector<const Template*> powerups;  // drawn uniformly
  int timeBetweenSpawns = 10;             // the shortest wait; the longest is four seconds more
  bool canSpawn = true;
  glm::vec2 screenBounds{0.0f};

  Routine spawnPowerup();

  void Start() override;
  void Update() override;
};
