#pragma once

// The game's own FFA scene and network service against a room server thread on a loopback
// port, with plain clients of the test's own in the same room. The game starts on the menu,
// as a player's copy does, so that a fresh store gets its first-run defaults.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/log/Log.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/server/ServerThread.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"
#include "shared/RoomCatalogue.h"
#include "support/EngineTest.h"
#include "support/NetTestRig.h"

class ArenaTest : public EngineTest {
 protected:
  // `adShowSeconds`: how long a full-screen ad stays up before it closes by itself.
  explicit ArenaTest(double adShowSeconds) : server(RoomCatalogue(), TestServerConfig()) {
    Settings::UseInMemory();
    Log::SetMinimumLevel(Log::Level::Error);
    std::string error;
    EXPECT_TRUE(server.Start(error)) << error;
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    EventSystem::Install(engine);
    AudioSystem::Install(engine, AudioSystem::Output::Null);
    SimulatedAdService::Install(engine, {.loadSeconds = 0.0, .showSeconds = adShowSeconds});
    NetworkSettings settings;
    settings.server = "127.0.0.1:" + std::to_string(server.port());
    service = InstallNetworking(engine, RoomCatalogue(), settings);
    RegisterContent(engine, ContentOptions{});
    engine.LoadSceneNow("Menu");
    Step(2);  // the menu writes a fresh store's defaults first
  }
  ~ArenaTest() override { Log::SetMinimumLevel(Log::Level::Info); }

  // One frame of the game, then the plain clients catch up with the server.
  void Frame() {
    Step();
    for (TestClient* c : clients) c->Pump();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  bool FramesUntil(const std::function<bool()>& done, double seconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      Frame();
      if (done()) return true;
    }
    return done();
  }
  bool Joins(TestClient& c) {
    if (!c.net.Connect("127.0.0.1", server.port()) || !FramesUntil([&] { return c.net.isConnected(); })) return false;
    c.net.JoinRandomRoom();
    return FramesUntil([&] { return c.net.inRoom(); });
  }

  static const std::string& MethodName(const wire::CallRelay& call) {
    return RoomCatalogue().methods.at(call.method).name;
  }
  std::vector<wire::CallRelay> Calls(const TestClient& c, const std::string& method) const {
    std::vector<wire::CallRelay> out;
    for (const auto& call : c.All<wire::CallRelay>())
      if (MethodName(call) == method) out.push_back(call);
    return out;
  }

  ServerThread server;
  NetworkService* service = nullptr;
  std::vector<TestClient*> clients;  // pumped every frame
};
