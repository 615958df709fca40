#pragma once

#include <functional>
#include <memory>

#include "content/Content.h"

class Engine;
struct GameData;
struct GameTemplates;
struct WorldEnemies;

// The single-player scene of all four worlds.
inline constexpr const char* kGameSceneName = "SuperDuperEpicGameSceneLikeDudetteRadical";

// Registers the scene, built from `data` and the templates already registered. --world and
// --gun in `options` stand in for the menu's and the store's choices.
void RegisterGameScene(Engine& engine, const ContentOptions& options, std::shared_ptr<const GameData> data,
                       const GameTemplates& templates, const WorldEnemies& enemies);
// The scene's builder alone, for content that registers the scene itself.
std::function<void()> GameSceneBuilder(const ContentOptions& options, std::shared_ptr<const GameData> data,
                                       const GameTemplates& templates, const WorldEnemies& enemies);
