#pragma once

#include <array>
#include <vector>

#include "shared/Wave.h"

class DataNode;
struct Template;

// One world's entry of data/worlds.json: where the run starts, the calm before each wave
// and the wave list, which ends with the end-of-world entry.
struct WorldWaves {
  int startOffOnWave = 1;
  float timeBetweenWaves = 3.0f;
  std::vector<Wave> waves;

  // A wave names its enemies by level (1 to 3) of `enemies`. Throws DataError naming the
  // file, the key and what was expected.
  static WorldWaves Read(const DataNode& world, const std::array<const Template*, 3>& enemies);
};
