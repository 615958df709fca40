/*
 * Reads a strip record and checks its frame count against the sprite catalogue.
 */
#include "content/kit/StripData.h"

#include "content/kit/AssetCatalog.h"
#include "content/kit/AssetNames.h"
#include "content/kit/DataNode.h"

StripData StripData::Read(const DataNode& node) {
  StripData s;
  s.path = AssetNames::Sprite(node["strip"]);
  int drawn = AssetCatalog::FindSprite(s.path)->frames;
  s.frames = node["frames"].Int(1, 64);
  // With 8 frames in the catalogue, "frames": 6 fails here and the message names 8.
  if (s.frames != drawn) node["frames"].Fail(std::to_string(drawn) + ", the frames of " + s.path);
  s.fps = node["fps"].Float(1.0f, 240.0f);
  s.scale = node.Float("scale", 1.0f, 0.01f, 20.0f);
  return s;
}
