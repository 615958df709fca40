#pragma once

#include <string>
#include <vector>

class DataNode;

// A sound record as a data file writes it: {"clips": [...], "volume": v, "spatialBlend": b,
// "group": "SFX"|"Music"}. Kit::LoadSound turns it into the record the components play.
struct SoundData {
  std::vector<std::string> clips;  // names under "Sounds/", the variants
  float volume = 1.0f;
  float spatialBlend = 0.0f;
  bool music = false;  // played through the Music group rather than SFX

  static SoundData Read(const DataNode& node);
};
