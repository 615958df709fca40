#pragma once

#include "content/Content.h"

class Airplane;
class Camera;
class Canvas;
class Engine;
class Game;
class Transform;

// The single-player scene of all four worlds.
inline constexpr const char* kGameSceneName = "SuperDuperEpicGameSceneLikeDudetteRadical";

// What the world content needs of the scene it joins.
struct GameSceneParts {
  Game* game = nullptr;
  Airplane* airplane = nullptr;
  Camera* camera = nullptr;
  Canvas* hud = nullptr;        // the screen overlay of the run (texts, bars, panels)
  Transform* scenery = nullptr;  // parent of the scrolling background objects
};

void RegisterGameScene(Engine& engine, const ContentOptions& options);

// The worlds: each world's spawner with its waves and enemies, its scenery, the wave
// banner, the stage choice and the world-complete screen. Built into the game scene.
void BuildWorlds(const GameSceneParts& parts);
// Templates the worlds use (enemies, their bullets and effects), registered at start-up.
void RegisterWorldTemplates(Engine& engine);
