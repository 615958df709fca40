#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "content/data/BotData.h"

class DataNode;

// The online match as data/game.json sets it ("online"): the arena, where players start, and
// the pickups the room's master client places.
struct OnlineData {
  struct Pickups {
    float startDelay = 5.0f;     // seconds before the first
    int timeBetweenSpawns = 10;  // whole seconds; the waits are 3 shorter to 2 longer
    float lifetime = 20.0f;      // seconds an untaken pickup stays
    bool stopSpawning = false;   // pause while the master's own upgrades are full
    std::vector<glm::vec2> spawnPoints;  // each inside the arena
  };

  glm::vec2 arenaHalfSize{20.0f, 12.0f};  // world units from the centre to the edges
  std::vector<glm::vec2> spawnPoints;     // each inside the arena
  float moveSpeed = 9.0f;                 // units a second toward the pointer
  float bulletSpeed = 18.0f;              // the impulse of a bullet before upgrades
  BotData bots;
  Pickups pickups;

  static OnlineData Read(const DataNode& node);
};
