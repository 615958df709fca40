#pragma once

#include <string>
#include <vector>

class DataNode;

// Each world's scrolling background (data/game.json "scenery"): endless layers of the
// world's pictures, and drifting clouds. Speeds are fractions of the run's scroll speed.
struct SceneryData {
  struct Layer {
    std::string part;  // "Far": the picture "Sprites/Background<World>Far"
    float speed = 0.1f;
    int order = -90;
  };
  struct Clouds {
    int count = 5;
    float speed = 0.25f;
    int order = -85;
    float min = 0.7f, max = 1.3f;  // the scale of a cloud, drawn anew each time it returns
    float width = 3.6f;
  };

  std::vector<Layer> layers;
  Clouds clouds;

  static SceneryData Read(const DataNode& node);
};
