#pragma once

#include <array>
#include <string>

#include "shared/Worlds.h"

class Engine;
struct BossData;
struct EnemyData;
struct Template;

// The four bosses: one template per world ("Boss<World>") riding on an Enemy, with its shot
// ("BossShot<World>") and its beam ("BossLaser<World>").
struct BossContent {
  std::array<const Template*, Worlds::kAll.size()> byWorld{};  // by world index

  // With `recordTo` set (development only), every boss is in authoring mode and writes its
  // pattern there, in the data file's format, after each tick recorded.
  static BossContent Register(Engine& engine, const BossData& bosses, const EnemyData& enemies,
                              const std::string& recordTo = "");
};
