#pragma once

#include <array>

#include "shared/Worlds.h"

class DataNode;

// The run's sound players and the volume of each world's theme (data/game.json "audio" and
// "themes"); which loop is a world's theme is the world table's.
struct AudioData {
  int poolSize = 16;
  std::array<float, Worlds::kAll.size()> themeVolume{};  // by world index

  static AudioData Read(const DataNode& root);
};
