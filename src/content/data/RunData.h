#pragma once

#include <string>

#include "shared/Worlds.h"

class DataNode;

// The run's controller as data/game.json sets it ("game").
struct RunData {
  std::string world{Worlds::kAll[0].id};  // the world of a run started with no choice made
  int maxUpgrades = 48;             // upgrade points a run can hold, spent and unspent
  int upgradesLeft = 0;             // points the run starts with
  float speed = 5.0f;               // the scroll speed before the first wave sets its own

  static RunData Read(const DataNode& node);
};
