#pragma once

#include <array>
#include <vector>

#include "shared/Wave.h"

class DataNode;
struct Template;

// One world's entry of data/worlds.json: where the run starts, the calm before each wave
// and the wave list, which ends with the end-of-world entry.
struct WorldWaves {
  // A wave as the file writes it: the spawner's record, its enemies named by level (1 to 3),
  // or the world's boss alone ("boss": true).
  struct Entry {
    Wave wave;
    std::vector<int> levels;
    bool boss = false;
  };

  int startOffOnWave = 1;
  float timeBetweenWaves = 3.0f;
  std::vector<Entry> entries;

  // The spawner's wave list, each level standing for that one of the world's `enemies` and
  // a boss wave sending `boss`.
  std::vector<Wave> Waves(const std::array<const Template*, 3>& enemies, const Template* boss = nullptr) const;

  // Throws DataError naming the file, the key and what was expected.
  static WorldWaves Read(const DataNode& world);
};
