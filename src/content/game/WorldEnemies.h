#pragma once

#include <array>

#include "shared/Worlds.h"

class Engine;
struct EnemyData;
struct Template;

// The enemies of the four worlds: three templates per world ("Enemy<World><level>"), their
// bullets ("EnemyBullet<World>"), hit markers, hit sparks and explosions.
struct WorldEnemies {
  using Levels = std::array<const Template*, 3>;  // level one first
  std::array<Levels, Worlds::kAll.size()> byWorld{};  // by world index

  static WorldEnemies Register(Engine& engine, const EnemyData& data);
};
