// What one misbehaving client could do to everyone else on the server, and the limits that
// keep it to itself.
#include <enet/enet.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "support/NetTestRig.h"
#include "platform/net/wire/Protocol.h"

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

int32_t FirstView(const TestClient& c) { return protocol::FirstViewOf(c.net.localNumber()); }

ServerConfig Generous() {
  ServerConfig config = TestServerConfig();
  config.messagesPerSecond = 100000;
  config.messageBurst = 100000;
  config.bytesPerSecond = 1 << 24;
  config.byteBurst = 1 << 24;
  return config;
}

std::vector<std::string> Marks(const TestClient& c) {
  std::vector<std::string> out;
  for (const auto& call : c.All<wire::CallRelay>()) {
    if (call.method == 1) out.push_back(std::get<std::string>(call.args[0]));
    if (call.method == 0) out.push_back("ping " + std::to_string(std::get<int32_t>(call.args[0])));
  }
  return out;
}

// The replay goes out a small window at a time; what the room says meanwhile reaches the
// joiner after it, so the joiner still sees everything in the order it happened.
TEST(RoomServerAttack, AReplayIsStreamedAndLiveTrafficFollowsIt) {
  ServerConfig config = Generous();
  config.replayWindowBytes = 2048;
  NetTestRig rig(TestCatalogue(), config);
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  int32_t plane = FirstView(a);
  ASSERT_TRUE(a.net.SendCreate("Plane", plane, 1, glm::vec3(0.0f), kIdentity));
  std::vector<std::string> expected;
  for (int i = 0; i < 1500; ++i) {
    expected.push_back("mark number " + std::to_string(i));
    ASSERT_TRUE(a.net.SendCall(plane, "Mark", CallTarget::AllBuffered, {expected.back()}));
  }
  rig.PumpFor(0.2);

  ASSERT_TRUE(rig.Connect(b));
  ASSERT_TRUE(b.net.JoinRandomRoom());
  ASSERT_TRUE(rig.PumpUntil([&] { return b.net.inRoom(); }));
  ASSERT_TRUE(a.net.SendCall(plane, "Ping", CallTarget::All, {int32_t{7}}));
  expected.push_back("ping 7");
  ASSERT_TRUE(rig.PumpUntil([&] { return Marks(b).size() == expected.size(); }));
  EXPECT_EQ(Marks(b), expected);
  EXPECT_EQ(b.Count<wire::ObjectCreated>(), 1);
}

// A join costs what its replay costs: a client that joins and leaves in a loop runs out of
// joins, and is told why, long before it costs the server anything.
TEST(RoomServerAttack, JoinsAreChargedByTheReplayTheyCost) {
  ServerConfig config = Generous();
  config.joinByteBurst = 24 * 1024;
  config.joinBytesPerSecond = 1;
  NetTestRig rig(TestCatalogue(), config);
  TestClient& a = rig.AddClient("Ann");
  TestClient& looper = rig.AddClient("Loop");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  int32_t plane = FirstView(a);
  ASSERT_TRUE(a.net.SendCreate("Plane", plane, 1, glm::vec3(0.0f), kIdentity));
  for (int i = 0; i < 300; ++i)
    ASSERT_TRUE(a.net.SendCall(plane, "Mark", CallTarget::AllBuffered, {std::string(30, 'x')}));
  rig.PumpFor(0.1);

  int joins = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    int failures = looper.Count<wire::JoinFailed>();
    if (!looper.net.isConnected()) {
      ASSERT_TRUE(rig.Connect(looper));
    }
    ASSERT_TRUE(looper.net.JoinRandomRoom());
    ASSERT_TRUE(rig.PumpUntil([&] { return looper.net.inRoom() || looper.Count<wire::JoinFailed>() > failures; }));
    if (!looper.net.inRoom()) break;
    ++joins;
    ASSERT_TRUE(looper.net.LeaveRoom());
    ASSERT_TRUE(rig.PumpUntil([&] { return looper.net.state() == NetClient::State::AtMaster; }));
  }
  EXPECT_EQ(joins, 2);  // about 10 KB of replay each, 24 KB to spend
  ASSERT_FALSE(looper.All<wire::JoinFailed>().empty());
  EXPECT_EQ(looper.All<wire::JoinFailed>().back().code, 6);
  EXPECT_EQ(rig.server().stats().refusedJoins, 1u);
  EXPECT_TRUE(looper.net.isConnected());
}

// A client that stops acknowledging is disconnected once that much waits for it, and the
// room plays on.
TEST(RoomServerAttack, AClientThatFallsTooFarBehindIsCutOff) {
  ServerConfig config = Generous();
  config.maxQueuedBytes = 64 * 1024;
  NetTestRig rig(TestCatalogue(), config);
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  TestClient silent(TestCatalogue(), "Mute");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  ASSERT_TRUE(rig.JoinRandom(b));
  ASSERT_TRUE(silent.net.Connect("127.0.0.1", rig.port()));
  ASSERT_TRUE(rig.PumpUntil([&] {
    silent.Pump();
    return silent.net.isConnected();
  }));
  silent.net.JoinRandomRoom();
  ASSERT_TRUE(rig.PumpUntil([&] {
    silent.Pump();
    return silent.net.inRoom();
  }));
  int32_t plane = FirstView(a);
  ASSERT_TRUE(a.net.SendCreate("Plane", plane, 1, glm::vec3(0.0f), kIdentity));
  // From here on the silent client reads nothing and acknowledges nothing.
  ASSERT_TRUE(rig.PumpUntil([&] {
    for (int i = 0; i < 20; ++i) a.net.SendCall(plane, "Ping", CallTarget::All, {int32_t{i}});
    return rig.server().stats().laggingDisconnects == 1;
  }, 10.0));
  ASSERT_TRUE(rig.PumpUntil([&] { return a.Count<PlayerLeftRoom>() == 1; }));
  EXPECT_TRUE(a.net.inRoom());
  EXPECT_TRUE(b.net.inRoom());
  EXPECT_EQ(rig.server().stats().floodDisconnects, 0u);
}

// A shooter gets no more creations than the fastest gun fires, and its target, answering
// every hit with several messages, is never throttled for it.
TEST(RoomServerAttack, AShooterIsHeldToTheFastestGunAndItsTargetIsNeverCutOff) {
  ServerConfig config = TestServerConfig();
  config.messagesPerSecond = 200;
  config.messageBurst = 200;
  config.floodAllowance = 60;
  config.creationsPerSecond = 40;
  config.creationBurst = 40;
  config.answerCredit = 6;
  NetTestRig rig(TestCatalogue(), config);
  TestClient& shooter = rig.AddClient("Shooter");
  TestClient& target = rig.AddClient("Target");
  ASSERT_TRUE(rig.CreateRoom(shooter, "Room 1"));
  ASSERT_TRUE(rig.JoinRandom(target));
  int32_t targetPlane = FirstView(target);
  ASSERT_TRUE(target.net.SendCreate("Plane", targetPlane, 1, glm::vec3(0.0f), kIdentity));

  const double seconds = 3.0;
  auto start = std::chrono::steady_clock::now();
  int fired = 0;
  size_t answered = 0;
  rig.PumpUntil([&] {
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 140 near-harmless bullets a second.
    while (fired < static_cast<int>(t * 140) && fired < 9000) {
      shooter.net.SendCreate("Plane", FirstView(shooter) + 1 + fired, 1, glm::vec3(0.0f), kIdentity);
      ++fired;
    }
    // Six answers to each bullet that arrives: more than the target's own allowance.
    for (; answered < target.All<wire::ObjectCreated>().size(); ++answered) {
      for (int k = 0; k < 6; ++k) target.net.SendCall(targetPlane, "Ping", CallTarget::All, {int32_t{k}});
    }
    return t > seconds;
  }, seconds + 2.0);
  rig.PumpFor(0.1);

  int arrived = target.Count<wire::ObjectCreated>();
  EXPECT_GT(fired, 350);
  EXPECT_LE(arrived, 40 + static_cast<int>(40 * (seconds + 0.5)));
  EXPECT_GE(arrived, 40 + static_cast<int>(40 * (seconds - 0.5)));
  EXPECT_GT(rig.server().stats().refusedCreations, 0u);
  EXPECT_TRUE(target.net.inRoom());
  EXPECT_EQ(rig.server().stats().floodDisconnects, 0u);
  EXPECT_EQ(rig.server().stats().throttledMessages, 0u);
}

// Live objects are capped per player and per room; a destroyed object frees its place.
TEST(RoomServerAttack, ObjectsAreCappedPerPlayerAndPerRoom) {
  ServerConfig config = Generous();
  config.maxObjectsPerPlayer = 5;
  config.maxObjectsPerRoom = 8;
  NetTestRig rig(TestCatalogue(), config);
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  ASSERT_TRUE(rig.JoinRandom(b));
  for (int i = 0; i < 7; ++i) a.net.SendCreate("Plane", FirstView(a) + i, 1, glm::vec3(0.0f), kIdentity);
  ASSERT_TRUE(rig.PumpUntil([&] { return b.Count<wire::ObjectCreated>() == 5; }));
  for (int i = 0; i < 5; ++i) b.net.SendCreate("Plane", FirstView(b) + i, 1, glm::vec3(0.0f), kIdentity);
  ASSERT_TRUE(rig.PumpUntil([&] { return a.Count<wire::ObjectCreated>() == 3; }));
  rig.PumpFor(0.1);
  EXPECT_EQ(b.Count<wire::ObjectCreated>(), 5);
  EXPECT_EQ(a.Count<wire::ObjectCreated>(), 3);
  EXPECT_EQ(rig.server().stats().refusedCreations, 4u);

  a.net.SendDestroy(FirstView(a));
  a.net.SendCreate("Plane", FirstView(a) + 10, 1, glm::vec3(0.0f), kIdentity);
  ASSERT_TRUE(rig.PumpUntil([&] { return b.Count<wire::ObjectCreated>() == 6; }));
}

// Rooms count by their seats: one-seat rooms cannot use up the server, and a maximum above
// twenty is taken as twenty.
TEST(RoomServerAttack, RoomsAreCountedBySeats) {
  ServerConfig config = TestServerConfig();
  config.maxRooms = 2;  // 40 seats
  NetTestRig rig(TestCatalogue(), config);
  std::vector<TestClient*> tiny;
  for (int i = 0; i < 3; ++i) {
    tiny.push_back(&rig.AddClient("T" + std::to_string(i)));
    ASSERT_TRUE(rig.CreateRoom(*tiny.back(), "Tiny " + std::to_string(i), {true, true, 1}));
  }
  TestClient& big = rig.AddClient("Big");
  ASSERT_TRUE(rig.Connect(big));
  big.net.SendUnchecked(wire::CreateRoom{"Big", true, true, 200});
  ASSERT_TRUE(rig.PumpUntil([&] { return big.net.inRoom(); }));
  EXPECT_EQ(big.net.maxPlayers(), 20);

  TestClient& late = rig.AddClient("Late");
  ASSERT_TRUE(rig.Connect(late));
  ASSERT_TRUE(late.net.CreateRoom("Too big", {true, true, 20}));
  ASSERT_TRUE(rig.PumpUntil([&] { return late.Count<wire::JoinFailed>() == 1; }));
  EXPECT_EQ(late.All<wire::JoinFailed>()[0].code, 3);
  ASSERT_TRUE(rig.CreateRoom(late, "Just fits", {true, true, 17}));

  TestClient& zero = rig.AddClient("Zero");
  ASSERT_TRUE(rig.Connect(zero));
  zero.net.SendUnchecked(wire::CreateRoom{"Nobody", true, true, 0});
  ASSERT_TRUE(rig.PumpUntil([&] { return zero.Count<wire::JoinFailed>() == 1; }));
  EXPECT_EQ(zero.All<wire::JoinFailed>()[0].code, 4);
}

// Connection requests that never finish their handshake, sent from one socket.
class HandshakeFlood {
 public:
  HandshakeFlood(const char* from, uint16_t to) {
    ENetAddress bind{};
    enet_address_set_host_ip(&bind, from);
    host_ = enet_host_create(&bind, 4000, 2, 0, 0);
    enet_address_set_host_ip(&target_, "127.0.0.1");
    target_.port = to;
  }
  ~HandshakeFlood() {
    if (host_) enet_host_destroy(host_);
  }
  // Sends `count` requests and never reads an answer, so none is ever acknowledged.
  void Send(int count) {
    for (int i = 0; i < count && used_ < 4000; ++i, ++used_) enet_host_connect(host_, &target_, 2, 0);
    enet_host_flush(host_);
  }
  bool ok() const { return host_ != nullptr; }

 private:
  ENetHost* host_ = nullptr;
  ENetAddress target_{};
  int used_ = 0;
};

ServerConfig FewSlots() {
  ServerConfig config = TestServerConfig();
  config.maxRooms = 1;  // 84 peer slots
  config.halfOpenTimeoutSeconds = 30.0;
  config.freeSlotReserve = 0;
  config.maxConnectionsPerAddress = 1000;
  return config;
}

// While a flood lasts, players still get in: through the limit per address, through the
// reserve of free slots, and through the short life of a half-open slot.
TEST(RoomServerAttack, AHandshakeFloodLeavesRoomForPlayers) {
  struct Case {
    const char* what;
    int perAddress;
    int reserve;
    double halfOpenSeconds;
  };
  const Case cases[] = {
      {"limit per address", 8, 0, 30.0},
      {"reserve of free slots", 1000, 16, 30.0},
      {"short half-open life", 1000, 0, 0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServerConfig config = FewSlots();
    config.maxConnectionsPerAddress = c.perAddress;
    config.freeSlotReserve = c.reserve;
    config.halfOpenTimeoutSeconds = c.halfOpenSeconds;
    NetTestRig rig(TestCatalogue(), config);
    // From another loopback address, so that the players' own address is not the one limited.
    HandshakeFlood flood("127.0.0.2", rig.port());
    ASSERT_TRUE(flood.ok());
    flood.Send(200);
    rig.PumpFor(0.2);
    std::vector<TestClient*> players;
    for (int i = 0; i < 4; ++i) {
      players.push_back(&rig.AddClient("P" + std::to_string(i)));
      ASSERT_TRUE(players.back()->net.Connect("127.0.0.1", rig.port()));
    }
    int rounds = 0;
    bool in = rig.PumpUntil([&] {
      // Once the only limit is the half-open life, a single burst is all the test needs.
      if (c.halfOpenSeconds > 1.0 && ++rounds % 50 == 0) flood.Send(100);
      return std::all_of(players.begin(), players.end(), [](TestClient* p) { return p->net.isConnected(); });
    }, 8.0);
    EXPECT_TRUE(in);
  }
}

}  // namespace
