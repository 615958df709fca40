/*
 * Drives a real skyfray-server process over loopback with several clients in one test process, and
 * checks what each client is told. Each test starts its own server, takes the port the process
 * printed, joins clients through Play and pumps them with Until until the expected messages
 * arrive. Stop comes last, since it yields the exit code and also reads the closing line that
 * lastLine returns.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "GameClients.h"
#include "ServerProcess.h"
#include "shared/RoomCatalogue.h"
#include "support/NetTestRig.h"
#include "platform/net/wire/Protocol.h"
#include "shared/Product.h"

namespace {

// The quaternion constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

TEST(NetServerProcess, PlayersMeetAndLateJoinersGetTheBufferOfLiveObjects) {
  ServerProcess server;
  ASSERT_NE(server.port(), 0) << server.firstLine();
  GameClients players(server.port());
  TestClient& ann = players.Add("Ann");
  TestClient& bob = players.Add("Bob");
  TestClient& cid = players.Add("Cid");

  // The server is empty, so the random join fails once and Play then creates the named room. Bob's
  // name goes unused below because his random join finds Ann's room.
  ASSERT_TRUE(players.Play(ann, "Room 731"));
  EXPECT_EQ(ann.Count<wire::JoinFailed>(), 1);
  EXPECT_TRUE(ann.net.isMasterClient());
  ASSERT_TRUE(players.Play(bob, "Room 2"));
  EXPECT_EQ(bob.net.roomName(), "Room 731");

  int32_t annPlane = protocol::FirstViewOf(1), bobPlane = protocol::FirstViewOf(2);
  ASSERT_TRUE(ann.net.SendCreate(kPlayerTemplate, annPlane, 3, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(ann.net.SendCall(annPlane, "SwitchSkin", CallTarget::AllBuffered, {std::string("Hornet")}));
  ASSERT_TRUE(ann.net.SendCall(kKillfeedView, "Message", CallTarget::AllBuffered, {std::string("Ann joined")}));
  ASSERT_TRUE(bob.net.SendCreate(kPlayerTemplate, bobPlane, 3, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(bob.net.SendCall(bobPlane, "SwitchSkin", CallTarget::AllBuffered, {std::string("Viking")}));
  // Bob's airplane takes the three views from bobPlane to bobPlane + 2, so the bullet starts at
  // the next free one.
  ASSERT_TRUE(bob.net.SendCreate(kPistolBulletTemplate, bobPlane + 3, 1, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(bob.net.SendCall(bobPlane + 3, "SetOwner", CallTarget::AllBuffered, {bobPlane, 10.0f}));
  ASSERT_TRUE(bob.net.SendCall(bobPlane, "MuzzleFlash", CallTarget::All, {bobPlane + 1}));
  bob.net.SendRemoved(bobPlane + 3);  // the bullet left the screen on its owner's device
  // The three are Bob's SwitchSkin, SetOwner and MuzzleFlash; Ann's own two calls do not come back
  // to her.
  ASSERT_TRUE(players.Until([&] { return ann.Count<wire::CallRelay>() == 3; }));
  // Bob leaves: his airplane goes everywhere, his killfeed line would stay.
  ASSERT_TRUE(bob.net.SendCall(kKillfeedView, "Message", CallTarget::AllBuffered, {std::string("Bob joined")}));
  // Seeing the line at Ann proves the server handled it before Bob disconnects.
  ASSERT_TRUE(players.Until([&] { return ann.Count<wire::CallRelay>() == 4; }));
  bob.net.Disconnect();
  // Just one, for the airplane: the bullet Bob removed himself is not announced to Ann this way.
  ASSERT_TRUE(players.Until([&] { return ann.Count<wire::ObjectDestroyed>() == 1; }));
  EXPECT_EQ(ann.All<wire::ObjectDestroyed>()[0].view, bobPlane);

  ASSERT_TRUE(players.Play(cid, "Room 3"));
  ASSERT_TRUE(players.Until([&] { return cid.Count<wire::CallRelay>() == 3; }));
  // The condition never holds, so this only pumps for 0.1 s, giving a surplus buffered call time
  // to show up in the list below.
  players.Until([] { return false; }, 0.1);
  std::vector<std::string> seen;
  for (const NetEvent& e : cid.events) {
    if (auto* c = std::get_if<wire::ObjectCreated>(&e)) seen.push_back("create " + std::to_string(c->firstView));
    // Every call expected here starts with a string. A leftover SetOwner starts with an int, so
    // std::get would throw.
    if (auto* c = std::get_if<wire::CallRelay>(&e)) seen.push_back(std::get<std::string>(c->args[0]));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"create " + std::to_string(annPlane), "Hornet", "Ann joined", "Bob joined"}));
  ASSERT_EQ(cid.net.players().size(), 2u);
  EXPECT_EQ(cid.net.players()[0].nickname, "Ann");

  EXPECT_EQ(server.Stop(), 0);
  EXPECT_NE(server.lastLine().find("stopped"), std::string::npos) << server.lastLine();
}

TEST(NetServerProcess, SimultaneousJoinsSeatTwentyAndTheRestMakeANewRoom) {
  ServerProcess server;
  ASSERT_NE(server.port(), 0);
  GameClients players(server.port());
  TestClient& host = players.Add("Host");
  ASSERT_TRUE(players.Play(host, "Room 1"));
  std::vector<TestClient*> crowd;
  for (int i = 0; i < 24; ++i) {
    crowd.push_back(&players.Add("P" + std::to_string(i)));
    // Everyone is connected before anyone asks for a room, so the joins below reach the server
    // close together.
    ASSERT_TRUE(players.Connect(*crowd.back()));
  }
  for (TestClient* c : crowd) {
    c->net.JoinRandomRoom();
    c->net.Flush();
  }
  ASSERT_TRUE(players.Until([&] {
    return std::all_of(crowd.begin(), crowd.end(),
                       [](TestClient* c) { return c->net.inRoom() || c->Count<wire::JoinFailed>() > 0; });
  }));
  auto seated = std::count_if(crowd.begin(), crowd.end(), [](TestClient* c) { return c->net.inRoom(); });
  // The host holds one of the twenty seats, so 19 of the 24 get in and 5 are refused.
  EXPECT_EQ(seated, 19);
  ASSERT_TRUE(players.Until([&] { return host.net.players().size() == 20u; }));
  TestClient* refused = *std::find_if(crowd.begin(), crowd.end(), [](TestClient* c) { return !c->net.inRoom(); });
  // The first room is still full, so the random join fails again and Play falls back to creating
  // Room 2.
  ASSERT_TRUE(players.Play(*refused, "Room 2"));
  EXPECT_EQ(refused->net.roomName(), "Room 2");
  EXPECT_EQ(server.Stop(), 0);
}

TEST(NetServerProcess, GarbageOnTheServersPortLeavesItServing) {
  ServerProcess server;
  ASSERT_NE(server.port(), 0);
  // Raw datagrams that are not the transport's at all.
  int sock = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(server.port());
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A fixed seed makes the junk the same on every run; the second batch carries on from where this
  // one ends.
  uint32_t seed = 7;
  for (int i = 0; i < 500; ++i) {
    uint8_t junk[256];
    // Lengths run from 1 to 256 and start over: i = 255 gives 256, i = 256 gives 1.
    size_t n = 1 + i % sizeof junk;
    for (size_t k = 0; k < n; ++k) {
      seed = seed * 1664525u + 1013904223u;
      // The top byte is used because the low bits of such a generator repeat after short periods.
      junk[k] = static_cast<uint8_t>(seed >> 24);
    }
    sendto(sock, junk, n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  close(sock);

  // Well-framed packets full of nonsense from a connected client.
  GameClients players(server.port());
  TestClient& rude = players.Add("Rude");
  ASSERT_TRUE(players.Play(rude, "Room 1"));
  for (int i = 0; i < 50; ++i) {
    std::vector<uint8_t> junk(1 + i);
    for (auto& b : junk) {
      seed = seed * 1664525u + 1013904223u;
      b = static_cast<uint8_t>(seed >> 24);
    }
    rude.net.SendRawReliable(junk);
  }
  players.Until([] { return false; }, 0.2);

  TestClient& ann = players.Add("Ann");
  ASSERT_TRUE(players.Play(ann, "Room 9"));
  // Landing in Room 1 rather than a new Room 9 shows that the room and its rude member survived
  // the junk.
  EXPECT_EQ(ann.net.roomName(), "Room 1");
  ASSERT_TRUE(ann.net.SendCall(kKillfeedView, "Message", CallTarget::AllBuffered, {std::string("Ann joined")}));
  EXPECT_TRUE(players.Until([&] { return rude.Count<wire::CallRelay>() == 1; }));
  EXPECT_EQ(server.Stop(), 0);
  // The closing line must not report a zero count, which shows that the server noticed bad input
  // instead of silently ignoring it.
  EXPECT_EQ(server.lastLine().find("malformed 0"), std::string::npos) << server.lastLine();
}

}  // namespace
