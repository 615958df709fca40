/*
 * Gives tests an engine with its network service, a live room server and raw clients, all moved
 * forward from the test's own thread except the server. The constructor starts the server,
 * installs the service, registers the scenes and templates and loads Menu. After that nothing on
 * the engine or client side advances unless Frame runs, so the waiting helpers are all loops over
 * it. Probe and LineLog turn incoming calls into vectors that a test can compare.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/NetTestRig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/net/client/NetworkPositionSync.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/net/server/ServerThread.h"

// Records what a networked object looked like when it woke, and the calls it received.
class Probe : public Component {
 public:
  // Values are copied out when the object wakes, so later changes to the view do not alter what
  // was seen.
  struct Seen {
    int32_t number;
    int32_t owner;
    std::string nickname;
    bool mine;
  };
  std::vector<Seen> atAwake;
  std::vector<int32_t> pings;
  std::vector<std::string> marks;

  // The view is used without a check, so the object must already carry its NetworkView; the
  // templates add it before the Probe.
  void Awake() override {
    for (NetworkView* v : gameObject()->GetComponentsInChildren<NetworkView>(true))
      atAwake.push_back({v->viewNumber, v->ownerNumber, v->ownerNickname, v->isMine()});
    auto* view = GetComponent<NetworkView>();
    view->On("Ping", this, &Probe::Ping);
    view->On("Mark", this, &Probe::Mark);
  }
  void Ping(int32_t value) { pings.push_back(value); }
  void Mark(const std::string& text) { marks.push_back(text); }
};

// The killfeed of the test scene, on fixed view 43.
class LineLog : public Component {
 public:
  std::vector<std::string> lines;
  void Awake() override { GetComponent<NetworkView>()->On("Line", this, &LineLog::Line); }
  void Line(std::string text) { lines.push_back(std::move(text)); }
};

// One engine whose service talks to a room server on its own thread, and raw clients that
// play the other devices, pumped between frames.
class ServiceRig {
 public:
  // With startServer false the server object exists but is not started, and settings.server stays
  // as the caller gave it.
  explicit ServiceRig(NetworkSettings settings = {}, bool startServer = true) {
    ServerConfig config = TestServerConfig();
    // Positions leave at once, so that what a client sends is what the others count.
    config.positionTickSeconds = 0.002;
    server_ = std::make_unique<ServerThread>(TestCatalogue(), config);
    if (startServer) {
      // An ASSERT cannot be used in a constructor, so a failed start is recorded with its message
      // and construction goes on.
      std::string error;
      EXPECT_TRUE(server_->Start(error)) << error;
      // The port is read after Start, and only an empty address is filled in, so a test can aim
      // the service elsewhere.
      if (settings.server.empty()) settings.server = "127.0.0.1:" + std::to_string(server_->port());
    }
    service = InstallNetworking(engine, TestCatalogue(), settings);
    RegisterContent();
    engine.LoadSceneNow("Menu");
  }

  uint16_t port() const { return server_->port(); }

  // The reference stays valid as more clients are added, because the vector moves only the owning
  // pointers. The client is not connected yet.
  TestClient& AddClient(const std::string& nickname) {
    others_.push_back(std::make_unique<TestClient>(TestCatalogue(), nickname));
    others_.back()->net.SetNickname(nickname);
    return *others_.back();
  }

  void Frame() {
    runner.Step();
    for (auto& c : others_) c->Pump();
    // The short sleep gives the server thread time to answer between frames.
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }

  // Time is wall-clock, not engine time. A frame runs before the first check, so even a condition
  // that already holds costs one, and a last check follows the deadline.
  bool FramesUntil(const std::function<bool()>& done, double seconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      Frame();
      if (done()) return true;
    }
    return done();
  }
  void FramesFor(double seconds) {
    FramesUntil([] { return false; }, seconds);
  }

  bool ConnectOther(TestClient& c) {
    // Connect only begins the work; the connection completes while frames run.
    if (!c.net.Connect("127.0.0.1", port())) return false;
    return FramesUntil([&] { return c.net.isConnected(); });
  }
  bool OtherCreates(TestClient& c, const std::string& room) {
    if (!c.net.isConnected() && !ConnectOther(c)) return false;
    c.net.CreateRoom(room, {});
    return FramesUntil([&] { return c.net.inRoom(); });
  }
  bool OtherJoins(TestClient& c) {
    if (!c.net.isConnected() && !ConnectOther(c)) return false;
    c.net.JoinRandomRoom();
    return FramesUntil([&] { return c.net.inRoom(); });
  }
  // The engine's player joins (or creates) a room and loads the arena through the service.
  bool EngineEnters(const std::string& nickname = "Eve") {
    service->SetNickname(nickname);
    service->Connect();
    if (!FramesUntil([&] { return service->isConnected(); })) return false;
    service->JoinRandomRoom();
    // Either outcome ends the wait: the player is in a room, or the client is at AtMaster without
    // one and creates its own below.
    if (!FramesUntil([&] { return service->inRoom() || service->client().state() == NetClient::State::AtMaster; }))
      return false;
    if (!service->inRoom()) {
      service->CreateRoom("Room E", {});
      if (!FramesUntil([&] { return service->inRoom(); })) return false;
    }
    service->LoadScene("Arena");
    // The scene change gets one frame to take effect before the name is checked.
    Frame();
    return engine.activeSceneName() == "Arena";
  }

  // Declared before runner, which holds on to it. Destruction runs in reverse: raw clients,
  // server, runner, then engine.
  Engine engine;
  HeadlessRunner runner{engine};
  NetworkService* service = nullptr;

 private:
  void RegisterContent() {
    engine.RegisterScene("Menu", [] { GameObject::Create("Camera"); });
    engine.RegisterScene("Arena", [] {
      GameObject* feed = GameObject::Create("Killfeed");
      // Numbered before LineLog is added, since that component looks this view up when it wakes.
      feed->AddComponent<NetworkView>()->viewNumber = 43;
      feed->AddComponent<LineLog>();
    });
    engine.RegisterTemplate({"Plane", [](GameObject& root) {
                               root.AddComponent<NetworkView>();
                               root.AddComponent<Probe>();
                             }});
    // Four views, depth first: the root, a child, its child, and an inactive child.
    engine.RegisterTemplate({"Pair", [](GameObject& root) {
                               root.AddComponent<NetworkView>();
                               root.AddComponent<Probe>();
                               GameObject* a = GameObject::Create("A", root.transform());
                               a->AddComponent<NetworkView>();
                               // A1 hangs under A, so the depth-first order is root, A, A1, B.
                               GameObject::Create("A1", a->transform())->AddComponent<NetworkView>();
                               GameObject* b = GameObject::Create("B", root.transform());
                               b->AddComponent<NetworkView>();
                               b->SetActive(false);
                             }});
    engine.RegisterTemplate({"Pickup", [](GameObject& root) { root.AddComponent<NetworkView>(); }});
    engine.RegisterTemplate({"Mark", [](GameObject& root) {
                               root.AddComponent<NetworkView>();
                               root.AddComponent<NetworkPositionSync>();
                             }});
  }

  std::unique_ptr<ServerThread> server_;
  std::vector<std::unique_ptr<TestClient>> others_;
};
