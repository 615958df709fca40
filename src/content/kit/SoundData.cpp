/*
 * Reads a sound record from a data node, checking each clip name against the catalogue.
 */
#include "content/kit/SoundData.h"

#include "content/kit/AssetNames.h"
#include "content/kit/DataNode.h"

SoundData SoundData::Read(const DataNode& node) {
  SoundData s;
  DataNode clips = node["clips"];
  for (size_t i = 0; i < clips.size(); ++i) s.clips.push_back(AssetNames::Clip(clips[i]));
  s.volume = node.Float("volume", 1.0f, 0.0f, 1.0f);
  s.spatialBlend = node.Float("spatialBlend", 0.0f, 0.0f, 1.0f);
  std::string group = node.String("group", "SFX");
  // An absent group reads as SFX and passes, so the key exists whenever node["group"] is reached.
  if (group != "SFX" && group != "Music") node["group"].Fail("\"SFX\" or \"Music\"");
  s.music = group == "Music";
  return s;
}
