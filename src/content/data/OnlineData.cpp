#include "content/data/OnlineData.h"

#include "content/kit/DataNode.h"

namespace {

// A point outside the arena would start a life, or place a pickup, where nobody can fly to.
std::vector<glm::vec2> ReadPoints(const DataNode& points, glm::vec2 half) {
  if (points.size() == 0) points.Fail("at least one point [x, y]");
  std::vector<glm::vec2> out;
  for (size_t i = 0; i < points.size(); ++i) {
    auto p = points[i].Pair("x and y", -200.0f, 200.0f);
    if (p[0] < -half.x || p[0] > half.x || p[1] < -half.y || p[1] > half.y) points[i].Fail("a point inside the arena");
    out.emplace_back(p[0], p[1]);
  }
  return out;
}

OnlineData::Pickups ReadPickups(const DataNode& n, glm::vec2 half) {
  OnlineData::Pickups p;
  p.startDelay = n["startDelay"].Float(0.0f, 600.0f);
  // The shortest wait is three seconds under this: below 3 a wait can be zero, a pickup a
  // frame, and the master would run into the server's message limit and be cut off.
  p.timeBetweenSpawns = n["timeBetweenSpawns"].Int(3, 3600);
  p.lifetime = n["lifetime"].Float(1.0f, 3600.0f);
  p.stopSpawning = n["stopSpawning"].Bool();
  p.spawnPoints = ReadPoints(n["spawnPoints"], half);
  return p;
}

}  // namespace

OnlineData OnlineData::Read(const DataNode& node) {
  OnlineData d;
  auto half = node["arenaHalfSize"].Pair("width and height", 4.0f, 200.0f);
  d.arenaHalfSize = glm::vec2(half[0], half[1]);
  d.spawnPoints = ReadPoints(node["spawnPoints"], d.arenaHalfSize);
  d.pickups = ReadPickups(node["pickups"], d.arenaHalfSize);
  d.moveSpeed = node["moveSpeed"].Float(0.5f, 100.0f);
  d.bulletSpeed = node["bulletSpeed"].Float(1.0f, 200.0f);
  d.bots = BotData::Read(node["bots"]);
  return d;
}
