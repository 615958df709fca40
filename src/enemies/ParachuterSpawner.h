#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

struct Template;

// Brings single-player parachuters in at the right edge, at a random height, every
// `timeBetweenSpawns` seconds while the run holds (bought plus unspent) fewer than half of
// the upgrade points it may hold.
class ParachuterSpawner : public Component {
 public:
  bool canSpawn = true;
  float timeBetweenSpawns = 5.0f;
  const Template* cube = nullptr;
  glm::vec2 screenBounds{0.0f};

  Routine spawn();

  void Start() override;
  void Update() override;

 private:
  static bool RunWantsMore();
};
