#pragma once

#include <memory>

#include "content/Content.h"
#include "content/Content.h"
#include "content/game/GameScene.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/Renderer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"

// The single-player scene with the game's systems in a headless engine, a fixed seed and an
// in-memory store, so that every run of a benchmark starts from the same state.
struct HeadlessGame {
  explicit HeadlessGame(const ContentOptions& options) {
    Log::SetMinimumLevel(Log::Level::Error);
    Settings::UseInMemory();
    Random::InitState(2024);
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    EventSystem::Install(engine);
    engine.AddSystem(std::make_unique<Renderer>(graphics));
    AudioSystem::Install(engine, AudioSystem::Output::Null);
    RegisterContent(engine, options);
    engine.LoadSceneNow(kGameSceneName);
  }

  NullGraphics graphics;  // before the engine: its objects hold the graphics' textures
  Engine engine;
};
