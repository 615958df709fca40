#pragma once

#include <functional>
#include <memory>

class Engine;
struct GameData;
struct GameTemplates;
struct OnlineTemplates;

inline constexpr const char* kOnlineSceneName = "FFA";

// The online free-for-all: the arena with its edges and spawn points, the audio manager and
// killfeed on their fixed views, the match setup that brings this device's airplane in, and
// the ad manager for the interstitial.
void RegisterOnlineScene(Engine& engine, std::shared_ptr<const GameData> data, const OnlineTemplates& templates);
// The same scene's builder, for registering it in a way of the caller's own.
std::function<void()> OnlineSceneBuilder(std::shared_ptr<const GameData> data, const OnlineTemplates& templates);
