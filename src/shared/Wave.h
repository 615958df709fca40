#pragma once

#include <string>
#include <vector>

struct Template;

// One entry of a world's wave list.
struct Wave {
  std::string waveName;
  std::vector<const Template*> enemies;
  int enemyCount = 0;
  int speed = 5;
  float enemySpeed = 5.0f;
  int health = 10;
  float timeBetweenSpawns = 1.0f;
  float shootRate = 0.0f;
  bool chooseStage = false;
  bool endOfGame = false;
};
