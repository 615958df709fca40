#include "content/data/WorldWaves.h"

#include <utility>

#include "content/kit/DataNode.h"

namespace {

// The longest wait a designer could mean: ten minutes.
constexpr float kLongestWait = 600.0f;

// The boss alone: one of it, and it holds its place, so there is no count, pool or speed to
// write.
WorldWaves::Entry ReadBossEntry(const DataNode& n, WorldWaves::Entry e) {
  for (const char* key : {"enemies", "enemyCount", "enemySpeed", "timeBetweenSpawns"}) {
    if (n.Has(key)) n[key].Fail("no such key in a boss wave: it sends the world's boss alone, holding its place");
  }
  Wave& w = e.wave;
  e.boss = true;
  w.enemyCount = 1;
  w.enemySpeed = 0.0f;
  w.timeBetweenSpawns = 0.0f;
  w.speed = n["speed"].Int(0, 100);
  w.health = n["health"].Int(1, 1000000);
  // The boss's own random fire, which goes on once its pattern has played.
  w.shootRate = n["shootRate"].Float(0.0f, 100.0f);
  w.chooseStage = n.Bool("chooseStage", false);
  return e;
}

WorldWaves::Entry ReadEntry(const DataNode& n) {
  WorldWaves::Entry e;
  Wave& w = e.wave;
  w.waveName = n.String("waveName", "");
  w.endOfGame = n.Bool("endOfGame", false);
  if (w.endOfGame) return e;
  if (n.Bool("boss", false)) return ReadBossEntry(n, std::move(e));
  DataNode levels = n["enemies"];
  for (size_t i = 0; i < levels.size(); ++i) e.levels.push_back(levels[i].Int(1, 3));
  // Every enemy of a wave is an object on screen at once at worst.
  w.enemyCount = n["enemyCount"].Int(0, 1000);
  if (w.enemyCount > 0 && e.levels.empty()) levels.Fail("at least one enemy level for a wave with enemies");
  w.speed = n["speed"].Int(0, 100);
  w.enemySpeed = n["enemySpeed"].Float(0.0f, 100.0f);
  w.health = n["health"].Int(1, 1000000);
  w.timeBetweenSpawns = n["timeBetweenSpawns"].Float(0.0f, kLongestWait);
  // The chance in percent that an enemy fires at each of its checks.
  w.shootRate = n["shootRate"].Float(0.0f, 100.0f);
  w.chooseStage = n.Bool("chooseStage", false);
  return e;
}

}  // namespace

std::vector<Wave> WorldWaves::Waves(const std::array<const Template*, 3>& enemies, const Template* boss) const {
  std::vector<Wave> out;
  for (const Entry& e : entries) {
    Wave w = e.wave;
    for (int level : e.levels) w.enemies.push_back(enemies[static_cast<size_t>(level - 1)]);
    if (e.boss && boss) w.enemies.push_back(boss);
    out.push_back(std::move(w));
  }
  return out;
}

WorldWaves WorldWaves::Read(const DataNode& world) {
  WorldWaves out;
  out.timeBetweenWaves = world["timeBetweenWaves"].Float(0.0f, kLongestWait);
  DataNode list = world["waves"];
  for (size_t i = 0; i < list.size(); ++i) {
    Entry e = ReadEntry(list[i]);
    // Entries after the end of the world could never be reached.
    bool last = i + 1 == list.size();
    if (e.wave.endOfGame != last) {
      list[i].Fail(last ? "the end-of-world entry (\"endOfGame\": true) as the last wave"
                        : "a wave: only the last entry may end the world");
    }
    out.entries.push_back(std::move(e));
  }
  if (out.entries.empty()) list.Fail("a list of waves ending with the end-of-world entry");
  out.startOffOnWave = world.Int("startOffOnWave", 1, 1, static_cast<int>(out.entries.size()));
  return out;
}
