#pragma once

#include <string>

class DataNode;

// An animated strip as a data file writes it: {"strip": path, "frames": n, "fps": f,
// "scale": s}. The frame count must be the catalogue's, so the frames cut are the ones drawn.
struct StripData {
  std::string path;
  int frames = 1;
  float fps = 20.0f;
  float scale = 1.0f;

  float length() const { return static_cast<float>(frames) / fps; }

  static StripData Read(const DataNode& node);
};
