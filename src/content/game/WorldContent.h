#pragma once

#include <array>

#include "content/data/WorldWaves.h"
#include "shared/Worlds.h"

class Airplane;
class Canvas;
class Game;
class Transform;
struct WorldEnemies;

// The worlds inside the game scene: one enemy spawner per world with its waves (only the
// chosen world's is switched on), the scenery switch under `scenery`, the wave banner, the
// stage choice, the world-complete screen and the notification banner on `hud`.
void BuildWorlds(Game* game, Airplane* airplane, Canvas* hud, Transform* scenery,
                 const std::array<WorldWaves, Worlds::kAll.size()>& waves, const WorldEnemies& enemies);
