#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "content/data/BotData.h"

class DataNode;

// The online match as data/game.json sets it ("online"): the arena and where players start.
struct OnlineData {
  glm::vec2 arenaHalfSize{20.0f, 12.0f};  // world units from the centre to the edges
  std::vector<glm::vec2> spawnPoints;     // each inside the arena
  float moveSpeed = 9.0f;                 // units a second toward the pointer
  float bulletSpeed = 18.0f;              // the impulse of a bullet before upgrades
  BotData bots;

  static OnlineData Read(const DataNode& node);
};
