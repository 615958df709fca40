#include "app/App.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <random>
#include <string>

#include "app/AssetFolders.h"
#include "app/BotRunner.h"
#include "app/QuitSignals.h"
#include "app/RoomJoiner.h"
#include "frontend/SettingsPanel.h"
#include "app/SettingsSetup.h"
#include "app/WindowedRunner.h"
#include "content/Content.h"
#include "content/kit/Mixer.h"
#include "content/data/GameData.h"
#include "content/kit/DataError.h"
#include "frontend/SettingsPanel.h"
#include "frontend/VolumeSettings.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/engine/Application.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/log/Log.h"
#include "platform/engine/Random.h"
#include "platform/net/client/NetworkService.h"
#include "platform/settings/Settings.h"
#include "shared/Product.h"
#include "shared/RoomCatalogue.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlGraphics.h"
#include "platform/render/SdlWindow.h"

namespace {

constexpr const char* kOnlineScene = "FFA";

// The platform's systems join the frame here, in the order the engine calls them: physics
// steps first, then the UI's pointer events, then drawing; audio starts beside them, with a
// null output when headless.
void InstallPhysics(Engine& engine) { engine.AddSystem(std::make_unique<PhysicsSystem>()); }
void InstallUiEvents(Engine& engine) { EventSystem::Install(engine); }
void InstallAudio(Engine& engine, const Options& options) {
  AudioSystem::Install(engine, options.headless ? AudioSystem::Output::Null : AudioSystem::Output::Device);
  // The player's levels hold from the first sound on, not from the first look at the panel.
  VolumeSettings::ApplyStored(*Mixer::Get());
}

// The room server: --server, else the "RoomServer" setting, else the embedded default.
NetworkService* InstallNetwork(Engine& engine, const Options& options) {
  NetworkSettings settings;
  settings.server = options.server.empty() ? Settings::GetString("RoomServer") : options.server;
  settings.appId = Product::kId;
  settings.appVersion = Product::kVersion;
  // Headless runs (tests, the autopilot) stay offline unless a server is named or it is a bot.
  settings.offline = options.headless && options.server.empty() && !options.bot;
  settings.link = {options.netLagMs / 1000.0, options.netJitterMs / 1000.0, options.netLossPercent / 100.0,
                   options.seed.value_or(1), options.netCutAfter, options.netCutSeconds};
  return InstallNetworking(engine, RoomCatalogue(), settings);
}

// The simulated ad network. Ads take about a second to load, as a real one's do; the
// "AdsEnabled" setting (on by default) or --no-ads turns them off without blocking revives.
void InstallAds(Engine& engine, const Options& options) {
  SimulatedAdConfig config;
  config.loadSeconds = 1.0;
  config.showSeconds = 5.0;
  config.enabled = !options.noAds && Settings::GetInt(SettingsPanel::kAdsEnabledKey, 1) != 0;
  SimulatedAdService::Install(engine, config);
}

void InstallSystems(Engine& engine, const Options& options, Graphics& graphics) {
  InstallPhysics(engine);
  InstallUiEvents(engine);
  engine.AddSystem(std::make_unique<Renderer>(graphics));
  InstallAudio(engine, options);
  InstallAds(engine, options);
  NetworkService* network = InstallNetwork(engine, options);
  // A player's copy goes online at once, hosting the embedded server when none answers, so
  // that a second copy on this machine finds the first. A bot joins by itself.
  if (!options.bot) network->Connect();
}

// Builds the content and the first scene; returns an exit code, 0 to go on.
int LoadFirstScene(Engine& engine, const Options& options, const GameData& data, ScriptedInput* autopilot = nullptr) {
  ContentOptions content{options.world, options.gun};
  content.autopilot = autopilot;
  content.startOnBoss = options.startOnBoss;
  content.recordBoss = options.recordBoss;
  content.devLoseAfter = static_cast<float>(options.devLoseAfter);
  content.devReviveAfter = static_cast<float>(options.devReviveAfter);
  RegisterContent(engine, content, data);
  // The online scene opens only from inside a room: the bot and --scene FFA join one first.
  if (options.bot || options.scene == kOnlineScene) return 0;
  std::string first = options.scene.empty() ? "Menu" : options.scene;
  if (!engine.HasScene(first)) {
    std::string names;
    for (int i = 0; i < engine.sceneCount(); ++i) names += (i ? ", " : "") + engine.sceneName(i);
    std::fprintf(stderr, "skyfray: there is no scene named '%s'; the scenes are %s\n", first.c_str(), names.c_str());
    return 2;
  }
  engine.LoadSceneNow(first);
  return 0;
}

int RunHeadless(const Options& options, const GameData& data) {
  NullGraphics graphics;
  Engine engine;
  InstallSystems(engine, options, graphics);
  UseFullscreenSetting(nullptr);
  QuitSignals::Install();
  if (options.bot) {
    if (int code = LoadFirstScene(engine, options, data)) return code;
    return BotRunner::Run(engine, options);
  }
  HeadlessRunner runner(engine, options.frameTime);
  ScriptedInput* autopilot = options.autopilot ? &runner.input() : nullptr;
  if (int code = LoadFirstScene(engine, options, data, autopilot)) return code;
  runner.Run(options.frames.value_or(UINT64_MAX));
  engine.Quit();
  return 0;
}

int RunWindowed(const Options& options, const GameData& data) {
  std::string error;
  SdlWindow::Config config;
  config.title = Product::kTitle;
  auto window = SdlWindow::Open(config, error);
  if (!window) {
    std::fprintf(stderr, "skyfray: %s (run with --headless to play without a window)\n", error.c_str());
    return 1;
  }
  SdlGraphics graphics(window->renderer());
  // The engine goes before the graphics and the window: its objects hold their textures.
  Engine engine;
  InstallSystems(engine, options, graphics);
  UseFullscreenSetting(window.get());
  QuitSignals::Install();
  if (int code = LoadFirstScene(engine, options, data)) return code;
  std::unique_ptr<RoomJoiner> joiner;
  if (options.scene == kOnlineScene) {
    joiner = std::make_unique<RoomJoiner>(*NetworkService::Find(), options.name.empty() ? "Pilot" : options.name,
                                          kOnlineScene);
    joiner->botFill = SettingsPanel::StoredBotFill();
    joiner->Begin();
  }
  WindowedRunner runner(engine, *window, graphics);
  runner.Run(options.frames.value_or(UINT64_MAX), options.screenshot);
  engine.Quit();
  Application::SetFullscreenSwitch(nullptr);  // the window goes before the application's state
  return 0;
}

}  // namespace

int RunApp(const Options& options) {
  try {
    // Each start plays its own game (room numbers, spawn points, waves); --seed repeats one.
    Random::InitState(options.seed ? *options.seed : std::random_device{}());
    Assets::SetFolders(AssetFolders());
    if (!options.assetsDir.empty()) Assets::SetRoot(options.assetsDir);
    // Every data file is read and checked before the store is touched or a frame runs.
    GameData data;
    try {
      data = GameData::Load();
    } catch (const DataError& e) {
      std::fprintf(stderr, "skyfray: %s\n", e.what());
      return 2;
    }
    std::string error;
    if (!SetUpSettings(options, error)) {
      std::fprintf(stderr, "skyfray: %s\n", error.c_str());
      return 1;
    }
    UseShakeSetting(options.shake);
    return options.headless ? RunHeadless(options, data) : RunWindowed(options, data);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "skyfray: %s\n", e.what());
    return 1;
  }
}
