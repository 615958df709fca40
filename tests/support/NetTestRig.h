/*
 * Drives a room server and its clients in rounds, so a test waits for a result by pumping until a
 * condition holds. The join helpers connect first if needed, send the request, then pump until the
 * client's own state shows the result. Events gather in each TestClient until Clear. The catalogue
 * is held by reference and must outlive the rig.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/client/NetClient.h"
#include "platform/net/server/RoomServer.h"

// A room server on a free loopback port and clients, all pumped from the test's thread.
// Every event a client reports is kept in order for the test to read.
struct TestClient {
  TestClient(const MessageCatalogue& catalogue, std::string nick, NetClient::Identity identity = {})
      : net(catalogue, std::move(identity)), name(std::move(nick)) {}

  NetClient net;
  std::string name;
  std::vector<NetEvent> events;

  // Empties the client's queue into `events`, so a test can look for an event long after it came.
  void Pump() {
    net.Pump();
    NetEvent e;
    while (net.PollEvent(e)) events.push_back(std::move(e));
  }
  template <class T>
  std::vector<T> All() const {
    // Copies the matching events out in arrival order and leaves `events` as it was, so asking
    // twice gives the same answer.
    std::vector<T> out;
    for (const auto& e : events) {
      if (auto* t = std::get_if<T>(&e)) out.push_back(*t);
    }
    return out;
  }
  template <class T>
  int Count() const {
    return static_cast<int>(All<T>().size());
  }
  void Clear() { events.clear(); }
};

inline ServerConfig TestServerConfig() {
  ServerConfig c;
  // Port 0 lets the system pick a free port; read the real one from port() after listening.
  c.port = 0;
  c.positionTickSeconds = 0.02;
  return c;
}

class NetTestRig {
 public:
  explicit NetTestRig(const MessageCatalogue& catalogue, ServerConfig config = TestServerConfig())
      : catalogue_(catalogue), server_(catalogue, std::move(config)) {
    std::string error;
    listening_ = server_.Listen(error);
    EXPECT_TRUE(listening_) << error;
  }

  RoomServer& server() { return server_; }
  uint16_t port() const { return server_.port(); }

  TestClient& AddClient(const std::string& nickname = "") {
    // Clients are held by pointer so that references handed out earlier stay valid when the vector
    // grows.
    clients_.push_back(std::make_unique<TestClient>(catalogue_, nickname));
    TestClient& c = *clients_.back();
    if (!nickname.empty()) c.net.SetNickname(nickname);
    return c;
  }

  void PumpOnce() {
    // Clients are pumped on both sides of the server, so a request sent in the first pass can be
    // answered and read within one round.
    for (auto& c : clients_) c->Pump();
    server_.Pump(0.0);
    for (auto& c : clients_) c->Pump();
  }

  // Pumps everything until `done` holds or `seconds` of wall time pass.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      PumpOnce();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // One last check, for a condition that came true just as the time ran out.
    return done();
  }
  // Pumps for a while, for things that must not happen.
  void PumpFor(double seconds) {
    PumpUntil([] { return false; }, seconds);
  }

  // Connects and waits until the client is at the master.
  bool Connect(TestClient& c) {
    if (!c.net.Connect("127.0.0.1", port())) return false;
    return PumpUntil([&] { return c.net.isConnected(); });
  }
  bool CreateRoom(TestClient& c, const std::string& room, RoomOptions options = {}) {
    // A client already connected skips the connecting step; a refused request fails at once
    // instead of waiting out the five seconds.
    if (!c.net.isConnected() && !Connect(c)) return false;
    if (!c.net.CreateRoom(room, options)) return false;
    return PumpUntil([&] { return c.net.inRoom(); });
  }
  bool JoinRandom(TestClient& c) {
    if (!c.net.isConnected() && !Connect(c)) return false;
    if (!c.net.JoinRandomRoom()) return false;
    return PumpUntil([&] { return c.net.inRoom(); });
  }

 private:
  const MessageCatalogue& catalogue_;
  RoomServer server_;
  bool listening_ = false;
  std::vector<std::unique_ptr<TestClient>> clients_;
};

// A small catalogue for the platform's own tests.
inline const MessageCatalogue& TestCatalogue() {
  // Built on first use and kept for the whole run, so the reference outlives any rig made with it.
  static const MessageCatalogue catalogue = [] {
    MessageCatalogue c;
    c.methods = {
        {"Ping", {{NetType::Int}}, CallTarget::All, SenderRule::Anyone},
        {"Mark", {{NetType::String, 32}}, CallTarget::AllBuffered, SenderRule::ViewOwner},
        {"Line", {{NetType::String, 64}}, CallTarget::AllBuffered, SenderRule::Anyone, 43},
        {"Hit", {{NetType::Float}, {NetType::Vector3}, {NetType::Int}, {NetType::Bool}}, CallTarget::All,
         SenderRule::Anyone},
    };
    c.templates = {{"Plane", false}, {"Pickup", true}, {"Pair", false}, {"Mark", false}};
    c.sceneViews = {2, 43};
    return c;
  }();
  return catalogue;
}
