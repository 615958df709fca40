/*
 * Turns one world's data node into a checked WorldWaves. Read passes the list entries to ReadWave
 * in order, then checks that the list closes with the end-of-world entry and that the starting
 * wave lies within it. A bad value is reported through Fail on the node it came from.
 */
#include "content/game/WorldWaves.h"

#include "content/kit/DataFile.h"

namespace {

int IntAtLeast(const DataNode& node, int minimum) {
  int v = node.Int();
  if (v < minimum) node.Fail("a whole number of at least " + std::to_string(minimum));
  return v;
}

float FloatAtLeast(const DataNode& node, float minimum) {
  float v = node.Float();
  // The cast prints "0" instead of "0.000000"; the callers pass whole minimums.
  if (v < minimum) node.Fail("a number of at least " + std::to_string(static_cast<int>(minimum)));
  return v;
}

std::vector<const Template*> ReadEnemies(const DataNode& list, const std::array<const Template*, 3>& enemies) {
  std::vector<const Template*> pool;
  for (size_t i = 0; i < list.size(); ++i) {
    DataNode level = list[i];
    int n = level.Int();
    // Must come before the lookup, where level 3 reads slot 2.
    if (n < 1 || n > 3) level.Fail("an enemy level: 1, 2 or 3");
    pool.push_back(enemies[static_cast<size_t>(n - 1)]);
  }
  return pool;
}

Wave ReadWave(const DataNode& n, const std::array<const Template*, 3>& enemies) {
  Wave w;
  w.waveName = n.String("waveName", "");
  w.endOfGame = n.Bool("endOfGame", false);
  // The end entry keeps the defaults for the rest, so its other keys need not be present.
  if (w.endOfGame) return w;
  w.enemies = ReadEnemies(n["enemies"], enemies);
  w.enemyCount = IntAtLeast(n["enemyCount"], 0);
  // An empty list is accepted when the count is 0.
  if (w.enemyCount > 0 && w.enemies.empty()) n["enemies"].Fail("at least one enemy level for a wave with enemies");
  w.speed = IntAtLeast(n["speed"], 0);
  w.enemySpeed = FloatAtLeast(n["enemySpeed"], 0.0f);
  w.health = IntAtLeast(n["health"], 1);
  w.timeBetweenSpawns = FloatAtLeast(n["timeBetweenSpawns"], 0.0f);
  w.shootRate = FloatAtLeast(n["shootRate"], 0.0f);
  w.chooseStage = n.Bool("chooseStage", false);
  return w;
}

}  // namespace

WorldWaves WorldWaves::Read(const DataNode& world, const std::array<const Template*, 3>& enemies) {
  WorldWaves out;
  out.timeBetweenWaves = FloatAtLeast(world["timeBetweenWaves"], 0.0f);
  DataNode list = world["waves"];
  for (size_t i = 0; i < list.size(); ++i) {
    Wave w = ReadWave(list[i], enemies);
    // Entries after the end of the world could never be reached.
    bool last = i + 1 == list.size();
    // Catches both mistakes: an end entry too early, and a last entry that is an ordinary wave.
    if (w.endOfGame != last) {
      list[i].Fail(last ? "the end-of-world entry (\"endOfGame\": true) as the last wave"
                        : "a wave: only the last entry may end the world");
    }
    out.waves.push_back(std::move(w));
  }
  // An empty list skips the loop and its check.
  if (out.waves.empty()) list.Fail("a list of waves ending with the end-of-world entry");
  out.startOffOnWave = world.Int("startOffOnWave", 1);
  // Counted from 1 and including the end entry: three entries allow 1 to 3.
  if (out.startOffOnWave < 1 || out.startOffOnWave > static_cast<int>(out.waves.size())) {
    world["startOffOnWave"].Fail("a wave number from 1 to " + std::to_string(out.waves.size()));
  }
  return out;
}
