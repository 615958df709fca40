// How the room's bots load the master client: the game's FFA scene in a headless engine (the
// null renderer and audio), playing in a room of a loopback room server thread, as master
// with a bot fill that seats N bots. Each iteration is one frame of the master: every bot's
// brain, airplane, bullets and physics, its network traffic out and the server's in.
//
// Reported: ms_per_frame, the master's mean frame time (wall clock, the frame's own work;
// frames are paced at 60 a second as in a match), over 30 s after 5 s of play so that the
// bots are out fighting. Argument: the number of bots (0 is the player alone). The
// benchmark's own time includes the pacing; read the counter.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "content/Content.h"
#include "online/BotSquad.h"
#include "online/MultiplayerPlayer.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/server/ServerThread.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/Renderer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"
#include "shared/RoomCatalogue.h"

namespace {

ServerConfig LoopbackServer() {
  ServerConfig c;
  c.port = 0;
  return c;
}

struct MasterWithBots {
  explicit MasterWithBots(int bots) : server(RoomCatalogue(), LoopbackServer()), runner(engine) {
    Log::SetMinimumLevel(Log::Level::Error);
    Settings::UseInMemory();
    Random::InitState(2024);
    std::string error;
    started = server.Start(error);
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    EventSystem::Install(engine);
    engine.AddSystem(std::make_unique<Renderer>(graphics));
    AudioSystem::Install(engine, AudioSystem::Output::Null);
    SimulatedAdService::Install(engine, {.loadSeconds = 0.0, .showSeconds = 0.0});
    NetworkSettings settings;
    settings.server = "127.0.0.1:" + std::to_string(server.port());
    service = InstallNetworking(engine, RoomCatalogue(), settings);
    RegisterContent(engine, ContentOptions{});
    engine.LoadSceneNow("Menu");
    runner.Step(2);
    service->SetNickname("Master");
    service->Connect();
    ready = started && Until([&] { return service->isConnected(); });
    RoomOptions options;
    options.botFill = static_cast<uint8_t>(bots + 1);
    ready = ready && service->CreateRoom("Room 1", options);
    ready = ready && Until([&] {
      GameObject* squad = GameObject::Find("Bot Squad");
      return MultiplayerPlayer::instance && squad && squad->GetComponent<BotSquad>()->flying() == bots;
    });
    // Out of their spawn points and into the fight.
    for (int i = 0; i < 300 && ready; ++i) Paced();
  }
  // One frame at the pace of a real match, 60 a second: faster, the bots' traffic would be
  // more than the server lets one player's client send. Returns the frame's own time (ms).
  double Paced() {
    auto start = std::chrono::steady_clock::now();
    runner.Step(1);
    auto end = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    return std::chrono::duration<double, std::milli>(end - start).count();
  }
  template <class F>
  bool Until(F done) {
    for (int i = 0; i < 5000; ++i) {
      runner.Step(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }

  ServerThread server;
  NullGraphics graphics;
  Engine engine;
  HeadlessRunner runner;
  NetworkService* service = nullptr;
  bool started = false;
  bool ready = false;
};

void BM_MasterFrameWithBots(benchmark::State& state) {
  auto bots = static_cast<int>(state.range(0));
  MasterWithBots game(bots);
  if (!game.ready) {
    state.SkipWithError("the master did not get its room and bots going");
    return;
  }
  double total = 0.0;
  int64_t frames = 0;
  for (auto _ : state) {
    total += game.Paced();
    ++frames;
  }
  state.counters["ms_per_frame"] = total / static_cast<double>(frames);
  if (!game.service->inRoom()) state.SkipWithError("the master left its room during the run");
  state.counters["bots_flying"] = static_cast<double>(
      GameObject::Find("Bot Squad")->GetComponent<BotSquad>()->flying());
}
BENCHMARK(BM_MasterFrameWithBots)->Arg(0)->Arg(6)->Iterations(1800)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
