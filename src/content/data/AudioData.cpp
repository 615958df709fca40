#include "content/data/AudioData.h"

#include "content/kit/DataNode.h"

AudioData AudioData::Read(const DataNode& root) {
  AudioData a;
  // Each player is an object with its own source: enough for every sound of a busy wave.
  a.poolSize = root["audio"]["poolSize"].Int(1, 256);
  DataNode themes = root["themes"];
  for (const WorldInfo& world : Worlds::kAll) {
    a.themeVolume[static_cast<size_t>(world.index)] = themes[world.id]["volume"].Float(0.0f, 1.0f);
  }
  return a;
}
