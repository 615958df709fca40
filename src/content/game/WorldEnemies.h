#pragma once

#include <array>
#include <string>

#include "shared/Worlds.h"

class Engine;
struct BossData;
struct EnemyData;
struct Template;

// The enemies of the four worlds: three templates per world ("Enemy<World><level>"), their
// bullets ("EnemyBullet<World>"), hit markers, hit sparks and explosions, and each world's
// boss (see BossContent).
struct WorldEnemies {
  using Levels = std::array<const Template*, 3>;  // level one first
  std::array<Levels, Worlds::kAll.size()> byWorld{};  // by world index
  std::array<const Template*, Worlds::kAll.size()> bosses{};  // by world index

  // `recordBossTo`: development only, see BossContent.
  static WorldEnemies Register(Engine& engine, const EnemyData& data, const BossData& bosses,
                               const std::string& recordBossTo = "");
};
