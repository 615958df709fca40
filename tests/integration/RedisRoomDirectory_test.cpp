// Several skyfray-server processes sharing one room directory on a Redis of the test's own.
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "support/RedisProcess.h"
#include "GameClients.h"
#include "ServerProcess.h"
#include "platform/net/server/RedisRoomDirectory.h"
#include "platform/net/wire/Protocol.h"
#include "shared/Product.h"
#include "shared/RoomCatalogue.h"
#include "support/NetTestRig.h"

namespace {

// Checks room placement by real server processes from two sides: what clients experience over the
// network, and what the directory holds, read straight from Redis. Each test starts its own Redis,
// then servers pointed at it by the same arguments, and waits until all of them are listed before
// any client connects, because placement depends on which servers are known. Directory does the
// reading and Eventually does the waiting, while GameClients runs the players. Servers register,
// expire and return in their own time, so changes in the directory are polled for rather than
// asserted at once.
std::vector<std::string> SharedServerArgs(const RedisProcess& redis) {
  return {"--directory", redis.url(), "--max-per-address", "1024", "--max-rooms", "20"};
}

// Reads the directory over a connection of its own, separate from the servers'. Each query first
// reconnects if the link is down, so one object serves a test across a stop and restart of Redis.
class Directory {
 public:
  explicit Directory(const RedisProcess& redis) : redis_("127.0.0.1", redis.port(), 500) {}
  std::vector<RedisRoomDirectory::ServerInfo> Servers() {
    Ensure();
    return RedisRoomDirectory::Servers(redis_);
  }
  std::vector<RedisRoomDirectory::RoomInfo> Rooms() {
    Ensure();
    return RedisRoomDirectory::Rooms(redis_);
  }
  // Fetches the whole room list anew on each call, so it can be polled; the name must match
  // exactly.
  bool HasRoom(const std::string& name) {
    auto rooms = Rooms();
    return std::any_of(rooms.begin(), rooms.end(), [&](const auto& r) { return r.name == name; });
  }

 private:
  void Ensure() {
    std::string error;
    // The error text is dropped: a caller polling through Eventually simply tries again 50 ms
    // later.
    if (!redis_.connected()) redis_.Reconnect(error);
  }
  RedisConnection redis_;
};

bool Eventually(const std::function<bool()>& done, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // One last look after the deadline, so a condition that came true during the final sleep still
  // counts.
  return done();
}

TEST(RedisRoomDirectory, TwoHundredPlayersJoiningAtOnceAcrossThreeServersNeverOverfillARoom) {
  RedisProcess redis;
  ASSERT_TRUE(redis.running()) << "redis-server did not start: scripts/setup installs it";
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int i = 0; i < 3; ++i) {
    servers.push_back(std::make_unique<ServerProcess>(SharedServerArgs(redis)));
    ASSERT_NE(servers.back()->port(), 0) << servers.back()->firstLine();
  }
  Directory directory(redis);
  ASSERT_TRUE(Eventually([&] { return directory.Servers().size() == 3; }, 5.0));

  GameClients crowd(0, 10.0);
  // Ten rooms to begin with, each created through the first server: creations land on the
  // least-loaded server, so they spread over all three.
  for (int i = 0; i < 10; ++i) {
    TestClient& host = crowd.Add("Host" + std::to_string(i));
    ASSERT_TRUE(crowd.Connect(host, servers[0]->port()));
    ASSERT_TRUE(host.net.CreateRoom("Room " + std::to_string(i), {}));
    // Each host is seated before the next one asks, so the creations come one after another.
    ASSERT_TRUE(crowd.Until([&] { return host.net.inRoom(); })) << i;
  }
  std::vector<TestClient*> joiners;
  for (int i = 0; i < 200; ++i) {
    // The pointers are kept while more clients are added, so the crowd must not move a client once
    // it has handed it out.
    joiners.push_back(&crowd.Add("P" + std::to_string(i)));
    ASSERT_TRUE(joiners.back()->net.Connect("127.0.0.1", servers[i % 3]->port()));
  }
  ASSERT_TRUE(crowd.Until([&] {
    return std::all_of(joiners.begin(), joiners.end(), [](TestClient* c) { return c->net.isConnected(); });
  }, 20.0));
  // All at the same moment; whoever finds no seat makes a room, as the menu does.
  for (TestClient* c : joiners) {
    // Ten rooms of 20 less their hosts leave 190 seats for 200 players, so at least ten must be
    // turned away and open rooms of their own.
    c->net.JoinRandomRoom();
    c->net.Flush();
  }
  int created = 0;
  ASSERT_TRUE(crowd.Until([&] {
    for (TestClient* c : joiners) {
      // Creation sits inside the polled condition because refusals arrive at different moments;
      // the counter gives each new room its own name: Extra 0, Extra 1 and so on.
      if (c->net.state() == NetClient::State::AtMaster && c->Count<wire::JoinFailed>() > 0)
        c->net.CreateRoom("Extra " + std::to_string(created++), {});
    }
    return std::all_of(joiners.begin(), joiners.end(), [](TestClient* c) { return c->net.inRoom(); });
  }, 60.0));
  // The condition is never true, so this only keeps the clients running for half a second, letting
  // stray messages arrive before the counting.
  crowd.Until([] { return false; }, 0.5);

  // Room -> the servers it was seen on, and how many players are in it.
  std::map<std::string, std::set<uint16_t>> where;
  std::map<std::string, int> seated;
  int redirected = 0;
  for (auto& c : crowd.all()) {
    ASSERT_TRUE(c->net.inRoom()) << c->name;
    EXPECT_EQ(c->Count<wire::Joined>(), 1) << c->name;
    where[c->net.roomName()].insert(c->net.serverPort());
    ++seated[c->net.roomName()];
    EXPECT_LE(c->net.players().size(), 20u) << c->net.roomName();
    if (c->name.rfind("P", 0) == 0) {
      // The number in the name gives back the server first asked: P17 went to servers[17 % 3], the
      // third. Ending on another port means the player was sent on.
      size_t index = std::stoul(c->name.substr(1));
      if (c->net.serverPort() != servers[index % 3]->port()) ++redirected;
    }
  }
  std::set<uint16_t> serversWithRooms;
  for (const auto& [room, ports] : where) {
    EXPECT_EQ(ports.size(), 1u) << room << " is open on two servers";
    EXPECT_LE(seated[room], 20) << room;
    serversWithRooms.insert(ports.begin(), ports.end());
  }
  EXPECT_EQ(serversWithRooms.size(), 3u);
  EXPECT_GT(redirected, 0);
  // The host and 19 joiners: no seat in the first ten rooms may stay empty while players open
  // extra ones.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(seated["Room " + std::to_string(i)], 20);
}

TEST(RedisRoomDirectory, AKilledServerLeavesTheDirectoryAndItsPlayersPlayElsewhere) {
  RedisProcess redis;
  ASSERT_TRUE(redis.running()) << "redis-server did not start: scripts/setup installs it";
  ServerProcess doomed(SharedServerArgs(redis));
  ServerProcess survivor(SharedServerArgs(redis));
  ASSERT_NE(doomed.port(), 0);
  ASSERT_NE(survivor.port(), 0);
  Directory directory(redis);
  ASSERT_TRUE(Eventually([&] { return directory.Servers().size() == 2; }, 5.0));

  GameClients crowd(0, 10.0);
  TestClient& ann = crowd.Add("Ann");
  TestClient& bob = crowd.Add("Bob");
  ASSERT_TRUE(crowd.Play(ann, doomed.port(), "Doomed"));
  ASSERT_EQ(ann.net.serverPort(), doomed.port());  // equal loads: the asking server keeps it
  // A player of the other server joins it there, without the game knowing of the hop.
  ASSERT_TRUE(crowd.Play(bob, survivor.port(), "Never"));
  EXPECT_EQ(bob.net.roomName(), "Doomed");
  EXPECT_EQ(bob.net.serverPort(), doomed.port());
  EXPECT_EQ(bob.Count<ConnectedToMaster>(), 1);
  EXPECT_EQ(bob.Count<Disconnected>(), 0);
  ASSERT_TRUE(directory.HasRoom("Doomed"));

  doomed.Kill();
  auto killed = std::chrono::steady_clock::now();
  // Waits longer than the 4 s allowed below, so a slightly late expiry fails with its measured
  // time. The server and its room must both be gone.
  ASSERT_TRUE(Eventually([&] { return directory.Servers().size() == 1 && !directory.HasRoom("Doomed"); }, 6.0));
  double gone = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
  EXPECT_LE(gone, 3.0 + 1.0);  // the expiry, and a heartbeat's slack

  // Its players come back through the survivor and meet again there.
  ann.net.Disconnect();
  bob.net.Disconnect();
  // Landing in "Again" shows that the dead server's room is no longer offered.
  ASSERT_TRUE(crowd.Play(ann, survivor.port(), "Again"));
  EXPECT_EQ(ann.net.roomName(), "Again");
  ASSERT_TRUE(crowd.Play(bob, survivor.port(), "Never"));
  EXPECT_EQ(bob.net.roomName(), "Again");
  EXPECT_EQ(bob.net.serverPort(), survivor.port());
}

TEST(RedisRoomDirectory, RoomsPlayOnWhileRedisIsAwayAndAreRegisteredWhenItReturns) {
  RedisProcess redis;
  ASSERT_TRUE(redis.running()) << "redis-server did not start: scripts/setup installs it";
  ServerProcess first(SharedServerArgs(redis));
  ServerProcess second(SharedServerArgs(redis));
  ASSERT_NE(first.port(), 0);
  ASSERT_NE(second.port(), 0);
  Directory directory(redis);
  ASSERT_TRUE(Eventually([&] { return directory.Servers().size() == 2; }, 5.0));

  GameClients crowd(0, 10.0);
  TestClient& ann = crowd.Add("Ann");
  TestClient& bob = crowd.Add("Bob");
  ASSERT_TRUE(crowd.Play(ann, first.port(), "Steady"));
  ASSERT_TRUE(crowd.Play(bob, first.port(), "Never"));
  ASSERT_EQ(bob.net.roomName(), "Steady");

  redis.Stop();
  // The room goes on, and a lone server still opens rooms of its own.
  ASSERT_TRUE(ann.net.SendCall(kKillfeedView, "Message", CallTarget::AllBuffered, {std::string("still here")}));
  ASSERT_TRUE(crowd.Until([&] { return bob.Count<wire::CallRelay>() == 1; }));
  TestClient& cid = crowd.Add("Cid");
  ASSERT_TRUE(crowd.Connect(cid, second.port()));
  // One seat, which Cid fills, so nobody can be sent here later.
  ASSERT_TRUE(cid.net.CreateRoom("Alone", {true, true, 1}));
  ASSERT_TRUE(crowd.Until([&] { return cid.net.inRoom(); }));
  EXPECT_EQ(cid.net.serverPort(), second.port());

  // The servers and the test's reader were given the address once, so Redis must come back on the
  // same port.
  ASSERT_TRUE(redis.Start());
  ASSERT_TRUE(Eventually([&] {
    // "Alone" was opened while Redis was down, so its entry can only have been made after the
    // return.
    return directory.Servers().size() == 2 && directory.HasRoom("Steady") && directory.HasRoom("Alone");
  }, 5.0));
  // Found again across servers: "Alone" is full, so the second server sends Dan to "Steady".
  TestClient& dan = crowd.Add("Dan");
  ASSERT_TRUE(crowd.Play(dan, second.port(), "Never"));
  EXPECT_EQ(dan.net.roomName(), "Steady");
  EXPECT_EQ(dan.net.serverPort(), first.port());
  ASSERT_TRUE(crowd.Until([&] { return ann.net.players().size() == 3; }));
}

}  // namespace
