/*
 * Reads the background layers and the clouds from one node. Each layer goes through ReadLayer,
 * which also checks its picture against the asset catalogue, so a missing picture is reported at
 * load.
 */
#include "content/data/SceneryData.h"

#include "content/kit/AssetCatalog.h"
#include "content/kit/DataNode.h"
#include "shared/Worlds.h"

namespace {

constexpr int kOrderLimit = 1000;

SceneryData::Layer ReadLayer(const DataNode& n) {
  SceneryData::Layer l;
  l.part = n["part"].String();
  // One part serves all worlds: "Far" needs a "Sprites/Background" + id + "Far" picture for each
  // id, and the first one missing is named in the error.
  for (const WorldInfo& world : Worlds::kAll) {
    std::string path = "Sprites/Background" + std::string(world.id) + l.part;
    if (!AssetCatalog::FindSprite(path)) n["part"].Fail("a part every world has a picture of (no " + path + ")");
  }
  l.speed = n["speed"].Float(0.0f, 10.0f);
  l.order = n["order"].Int(-kOrderLimit, kOrderLimit);
  return l;
}

}  // namespace

SceneryData SceneryData::Read(const DataNode& node) {
  SceneryData s;
  DataNode layers = node["layers"];
  for (size_t i = 0; i < layers.size(); ++i) s.layers.push_back(ReadLayer(layers[i]));
  DataNode c = node["clouds"];
  // Every cloud is an object of its own, built with the scene.
  s.clouds.count = c["count"].Int(0, 64);
  s.clouds.speed = c["speed"].Float(0.0f, 10.0f);
  s.clouds.order = c["order"].Int(-kOrderLimit, kOrderLimit);
  s.clouds.min = c["min"].Float(0.01f, 10.0f);
  // The smallest scale is the lower bound here, so the range cannot be reversed.
  s.clouds.max = c["max"].Float(s.clouds.min, 10.0f);
  s.clouds.width = c["width"].Float(0.0f, 50.0f);
  return s;
}
