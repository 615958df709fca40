#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shared/Product.h"
#include "shared/RoomCatalogue.h"
#include "support/NetTestRig.h"

// Plain clients of real server processes, pumped from the test's thread. They say in their
// hello that they are the game, as the server processes serve it.
class GameClients {
 public:
  // `port`: the server a client plays on when none is named; `waitSeconds`: how long Until
  // waits by default.
  explicit GameClients(uint16_t port = 0, double waitSeconds = 5.0) : port_(port), waitSeconds_(waitSeconds) {}

  TestClient& Add(const std::string& nickname) {
    NetClient::Identity game{std::string(Product::kId), std::string(Product::kVersion)};
    clients_.push_back(std::make_unique<TestClient>(RoomCatalogue(), nickname, game));
    clients_.back()->net.SetNickname(nickname);
    return *clients_.back();
  }
  bool Until(const std::function<bool()>& done) { return Until(done, waitSeconds_); }
  bool Until(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      for (auto& c : clients_) c->Pump();
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }
  bool Connect(TestClient& c) { return Connect(c, port_); }
  bool Connect(TestClient& c, uint16_t port) {
    return c.net.Connect("127.0.0.1", port) && Until([&] { return c.net.isConnected(); });
  }
  // What the menu does: join a random room, and create one when that fails.
  bool Play(TestClient& c, const std::string& roomIfNone) { return Play(c, port_, roomIfNone); }
  bool Play(TestClient& c, uint16_t port, const std::string& roomIfNone) {
    if (!c.net.isConnected() && !Connect(c, port)) return false;
    int failures = c.Count<wire::JoinFailed>();
    c.net.JoinRandomRoom();
    if (!Until([&] { return c.net.inRoom() || c.Count<wire::JoinFailed>() > failures; })) return false;
    if (c.net.inRoom()) return true;
    c.net.CreateRoom(roomIfNone, {});
    return Until([&] { return c.net.inRoom(); });
  }
  std::vector<std::unique_ptr<TestClient>>& all() { return clients_; }

 private:
  uint16_t port_;
  double waitSeconds_;
  std::vector<std::unique_ptr<TestClient>> clients_;
};
