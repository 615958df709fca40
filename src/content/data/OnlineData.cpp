#include "content/data/OnlineData.h"

#include "content/kit/DataNode.h"

OnlineData OnlineData::Read(const DataNode& node) {
  OnlineData d;
  auto half = node["arenaHalfSize"].Pair("width and height", 4.0f, 200.0f);
  d.arenaHalfSize = glm::vec2(half[0], half[1]);
  DataNode spawns = node["spawnPoints"];
  if (spawns.size() == 0) spawns.Fail("at least one spawn point [x, y]");
  for (size_t i = 0; i < spawns.size(); ++i) {
    // A spawn outside the arena would start a life where nobody can fly to.
    auto p = spawns[i].Pair("x and y", -200.0f, 200.0f);
    if (p[0] < -d.arenaHalfSize.x || p[0] > d.arenaHalfSize.x || p[1] < -d.arenaHalfSize.y || p[1] > d.arenaHalfSize.y)
      spawns[i].Fail("a point inside the arena");
    d.spawnPoints.emplace_back(p[0], p[1]);
  }
  d.moveSpeed = node["moveSpeed"].Float(0.5f, 100.0f);
  d.bulletSpeed = node["bulletSpeed"].Float(1.0f, 200.0f);
  d.bots = BotData::Read(node["bots"]);
  return d;
}
