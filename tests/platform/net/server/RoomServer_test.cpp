/*
 * Checks a room server from the outside: clients join, talk, leave and misbehave, and each test
 * compares what the other clients received and what the server counted with what was expected. A
 * test builds its own NetTestRig, adds named clients, seats them, then sends through a client's
 * net member. Messages travel while the rig is pumped, so a send is followed by a wait for its
 * effect at the receiving client. Where something must not arrive, the test pumps a little longer
 * before counting, to give a surplus message time to show up.
 */
#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "support/NetTestRig.h"
#include "platform/log/Log.h"
#include "platform/net/wire/Protocol.h"

namespace {

// glm::quat takes w first, so this is the rotation that turns nothing.
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// The result follows from the player number, so call it once the client is in a room. A client
// that leaves and joins again gets a new number, and a view id taken before that belongs to its
// old one.
int32_t FirstView(const TestClient& c) { return protocol::FirstViewOf(c.net.localNumber()); }

// With no room to pick, a random join is answered by JoinFailed while the connection stays up, so
// the same client can go on to create the room itself.
TEST(RoomServer, JoinRandomWithNoRoomFailsAndTheCreatorIsMaster) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  ASSERT_TRUE(rig.Connect(a));
  EXPECT_EQ(a.Count<ConnectedToMaster>(), 1);
  ASSERT_TRUE(a.net.JoinRandomRoom());
  ASSERT_TRUE(rig.PumpUntil([&] { return a.Count<wire::JoinFailed>() == 1; }));
  EXPECT_EQ(a.All<wire::JoinFailed>()[0].kind, wire::JoinKind::Random);
  EXPECT_TRUE(a.net.isConnected());
  EXPECT_FALSE(a.net.inRoom());

  ASSERT_TRUE(rig.CreateRoom(a, "Room 731"));
  EXPECT_EQ(a.net.roomName(), "Room 731");
  // Numbering starts at 1 with the creator, who also holds the master role.
  EXPECT_EQ(a.net.localNumber(), 1);
  EXPECT_TRUE(a.net.isMasterClient());
}

TEST(RoomServer, TwoPlayersMeetAndSeeEachOthersNamesAndScores) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  a.net.SetScore(12);
  // Sends Ann's score on its way before Bob asks to join. His view of it is checked right after
  // the join, with no more pumping, so the 12 has to be there by the time he is in.
  rig.PumpOnce();
  ASSERT_TRUE(rig.JoinRandom(b));
  EXPECT_EQ(b.net.roomName(), "Room 1");
  EXPECT_EQ(b.net.localNumber(), 2);
  EXPECT_FALSE(b.net.isMasterClient());
  ASSERT_EQ(b.net.players().size(), 2u);
  EXPECT_EQ(b.net.players()[0].nickname, "Ann");
  EXPECT_EQ(b.net.players()[0].score, 12);
  // Bob being in the room does not mean that Ann has heard of it yet; her notice travels
  // separately and needs its own wait.
  ASSERT_TRUE(rig.PumpUntil([&] { return a.Count<wire::PlayerEntered>() == 1; }));
  EXPECT_EQ(a.All<wire::PlayerEntered>()[0].player.nickname, "Bob");

  b.net.SetScore(7);
  // FindPlayer gives a pointer, so it is tested before it is read. The later wait for the nickname
  // can skip the test because this one has shown that player 2 is known to Ann.
  ASSERT_TRUE(rig.PumpUntil([&] { return a.net.FindPlayer(2) && a.net.FindPlayer(2)->score == 7; }));
  b.net.SetNickname("Bobby");
  ASSERT_TRUE(rig.PumpUntil([&] { return a.net.FindPlayer(2)->nickname == "Bobby"; }));
}

TEST(RoomServer, ATakenRoomNameFails) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 5"));
  ASSERT_TRUE(rig.Connect(b));
  // The call itself succeeds, since the client only sends the request. The clash is found by the
  // server and comes back as JoinFailed of kind Create.
  ASSERT_TRUE(b.net.CreateRoom("Room 5", {}));
  ASSERT_TRUE(rig.PumpUntil([&] { return b.Count<wire::JoinFailed>() == 1; }));
  EXPECT_EQ(b.All<wire::JoinFailed>()[0].kind, wire::JoinKind::Create);
  EXPECT_FALSE(b.net.inRoom());
}

TEST(RoomServer, TheTwentyFirstPlayerIsRefusedAndJoinRandomMakesANewRoom) {
  NetTestRig rig(TestCatalogue());
  std::vector<TestClient*> players;
  // Index and player number differ by one: index 0 creates the room as number 1, index 19 becomes
  // number 20 and fills it, and index 20 is the one too many.
  for (int i = 0; i < 21; ++i) players.push_back(&rig.AddClient("P" + std::to_string(i)));
  ASSERT_TRUE(rig.CreateRoom(*players[0], "Room 1"));
  for (int i = 1; i < 20; ++i) ASSERT_TRUE(rig.JoinRandom(*players[i])) << i;
  EXPECT_EQ(players[19]->net.localNumber(), 20);
  TestClient& late = *players[20];
  ASSERT_TRUE(rig.Connect(late));
  late.net.JoinRandomRoom();
  ASSERT_TRUE(rig.PumpUntil([&] { return late.Count<wire::JoinFailed>() == 1; }));
  ASSERT_TRUE(rig.CreateRoom(late, "Room 2"));
  // Two rooms, not three: the refused random join made none, and the second exists because the
  // late client asked for it.
  EXPECT_EQ(rig.server().roomCount(), 2);
}

TEST(RoomServer, SimultaneousJoinsNeverSeatMoreThanTheMaximum) {
  NetTestRig rig(TestCatalogue());
  TestClient& host = rig.AddClient("Host");
  // Five seats with the host in one of them leave four for the ten clients that follow.
  ASSERT_TRUE(rig.CreateRoom(host, "Room 1", {true, true, 5}));
  std::vector<TestClient*> crowd;
  for (int i = 0; i < 10; ++i) {
    crowd.push_back(&rig.AddClient("C" + std::to_string(i)));
    // Connecting the whole crowd first keeps the handshakes from spreading the join requests out
    // in time.
    ASSERT_TRUE(rig.Connect(*crowd.back()));
  }
  // Every request leaves before the server handles any of them.
  for (TestClient* c : crowd) {
    // Flushing at once puts the requests on the wire without pumping the rig, which would let the
    // server answer early ones before the later ones were sent.
    c->net.JoinRandomRoom();
    c->net.Flush();
  }
  // A client is settled once it has an answer of either kind. Waiting for seats alone would never
  // end for the six that are refused.
  auto settled = [&] {
    return std::all_of(crowd.begin(), crowd.end(),
                       [](TestClient* c) { return c->net.inRoom() || c->Count<wire::JoinFailed>() > 0; });
  };
  ASSERT_TRUE(rig.PumpUntil(settled));
  int seated = static_cast<int>(std::count_if(crowd.begin(), crowd.end(), [](TestClient* c) { return c->net.inRoom(); }));
  EXPECT_EQ(seated, 4);
  ASSERT_TRUE(rig.PumpUntil([&] { return host.net.players().size() == 5u; }));
  // Reaching five is not enough, because a sixth player could be announced just after; this leaves
  // time for that before the count is read again.
  rig.PumpFor(0.05);
  EXPECT_EQ(host.net.players().size(), 5u);
}

TEST(RoomServer, PlayerNumbersAreNeverReusedAndJoinLeaveJoinWorks) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  ASSERT_TRUE(rig.JoinRandom(b));
  ASSERT_TRUE(b.net.LeaveRoom());
  ASSERT_TRUE(rig.PumpUntil([&] { return b.Count<wire::LeftRoom>() == 1; }));
  // Back at the master: told so again, and free to join.
  EXPECT_EQ(b.Count<ConnectedToMaster>(), 2);
  EXPECT_TRUE(b.net.isConnected());
  // The event carries the leaver's record, so the name can still be read after the player has gone
  // from the room.
  ASSERT_TRUE(rig.PumpUntil([&] { return a.Count<PlayerLeftRoom>() == 1; }));
  EXPECT_EQ(a.All<PlayerLeftRoom>()[0].player.nickname, "Bob");
  ASSERT_TRUE(rig.JoinRandom(b));
  // Ann is 1 and Bob was 2, so on his return he gets 3 although 2 is vacant. View ids derive from
  // the number, so reusing it would give the newcomer the ids of the player who left.
  EXPECT_EQ(b.net.localNumber(), 3);
  EXPECT_EQ(b.net.roomName(), "Room 1");
}

TEST(RoomServer, TheMastersLeavingMovesTheRoleToTheLowestNumberAndTellsEveryone) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  TestClient& c = rig.AddClient("Cid");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  ASSERT_TRUE(rig.JoinRandom(b));
  ASSERT_TRUE(rig.JoinRandom(c));
  // A lost connection counts as leaving.
  a.net.Disconnect();
  // Each remaining client learns of the switch by its own message, so both are awaited. Numbers 2
  // and 3 are left, and the role goes to 2.
  ASSERT_TRUE(rig.PumpUntil([&] { return b.Count<wire::MasterSwitched>() == 1 && c.Count<wire::MasterSwitched>() == 1; }));
  EXPECT_EQ(b.All<wire::MasterSwitched>()[0].number, 2);
  EXPECT_TRUE(b.net.isMasterClient());
  EXPECT_FALSE(c.net.isMasterClient());
  EXPECT_EQ(c.net.masterNumber(), 2);
}

// Creations and buffered calls reach a late joiner in the order sent, except those of
// objects that are gone; unbuffered calls are not replayed.
TEST(RoomServer, ALateJoinerGetsTheBufferInOrderForObjectsThatStillExist) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  // Three neighbouring ids from Ann's range, named after the fate of each object: one stays, one
  // goes through SendRemoved and one through SendDestroy.
  int32_t kept = FirstView(a), removed = kept + 1, destroyed = kept + 2;
  ASSERT_TRUE(a.net.SendCreate("Plane", kept, 1, glm::vec3(1, 2, 0), kIdentity));
  ASSERT_TRUE(a.net.SendCall(kept, "Mark", CallTarget::AllBuffered, {std::string("one")}));
  ASSERT_TRUE(a.net.SendCreate("Plane", removed, 1, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(a.net.SendCall(removed, "Mark", CallTarget::AllBuffered, {std::string("gone")}));
  ASSERT_TRUE(a.net.SendCreate("Plane", destroyed, 1, glm::vec3(0.0f), kIdentity));
  // This call is addressed to view 43 instead of one of the three planes, so it must survive the
  // loss of two of them.
  ASSERT_TRUE(a.net.SendCall(43, "Line", CallTarget::AllBuffered, {std::string("Ann joined")}));
  ASSERT_TRUE(a.net.SendCall(kept, "Ping", CallTarget::All, {int32_t{5}}));
  ASSERT_TRUE(a.net.SendCall(kept, "Mark", CallTarget::AllBuffered, {std::string("two")}));
  a.net.SendRemoved(removed);
  a.net.SendDestroy(destroyed);
  rig.PumpFor(0.05);

  ASSERT_TRUE(rig.JoinRandom(b));
  // Five calls were sent. "gone" falls away with its object and the Ping was not buffered, which
  // leaves "one", "Ann joined" and "two".
  ASSERT_TRUE(rig.PumpUntil([&] { return b.Count<wire::CallRelay>() == 3; }));
  rig.PumpFor(0.05);
  std::vector<std::string> seen;
  // Walks the raw event list, because All returns one type at a time and would lose how creations
  // and calls were interleaved. Creations are noted by their distance from the kept view, so the
  // only one expected reads "create 0".
  for (const NetEvent& e : b.events) {
    if (auto* c = std::get_if<wire::ObjectCreated>(&e)) seen.push_back("create " + std::to_string(c->firstView - kept));
    if (auto* c = std::get_if<wire::CallRelay>(&e)) seen.push_back(std::get<std::string>(c->args[0]));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"create 0", "one", "Ann joined", "two"}));
  EXPECT_EQ(b.All<wire::ObjectCreated>()[0].owner, 1);
  EXPECT_EQ(b.All<wire::ObjectCreated>()[0].position, glm::vec3(1, 2, 0));
}

// Calls from two players read in one server round: each recipient's datagram holds one shared
// message, or both when it is the recipient of both, and every copy keeps its own bytes.
TEST(RoomServer, CallsRelayedInTheSameRoundReachEachRecipientWholeAndInOrder) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  TestClient& c = rig.AddClient("Cid");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  ASSERT_TRUE(rig.JoinRandom(b));
  ASSERT_TRUE(rig.JoinRandom(c));
  rig.PumpFor(0.05);
  auto lines = [](const TestClient& t) {
    std::vector<std::string> seen;
    for (const auto& call : t.All<wire::CallRelay>()) seen.push_back(std::get<std::string>(call.args[0]));
    return seen;
  };
  for (int round = 0; round < 3; ++round) {
    std::string n = std::to_string(round);
    ASSERT_TRUE(a.net.SendCall(43, "Line", CallTarget::AllBuffered, {std::string("from Ann " + n)}));
    ASSERT_TRUE(b.net.SendCall(43, "Line", CallTarget::AllBuffered, {std::string("from Bob " + n)}));
    ASSERT_TRUE(b.net.SendCall(43, "Line", CallTarget::AllBuffered, {std::string("again Bob " + n)}));
    // One pump for the three sends, so that calls from both players are waiting when the server
    // next reads.
    rig.PumpOnce();
  }
  // A sender does not get its own call back. Over three rounds Cid hears three calls each, 9 in
  // all, and Ann hears Bob's two each, 6 in all.
  ASSERT_TRUE(rig.PumpUntil([&] { return c.Count<wire::CallRelay>() == 9 && a.Count<wire::CallRelay>() == 6; }));
  rig.PumpFor(0.05);
  std::vector<std::string> fromAnn, fromBob, all;
  for (int round = 0; round < 3; ++round) {
    std::string n = std::to_string(round);
    fromAnn.push_back("from Ann " + n);
    fromBob.insert(fromBob.end(), {"from Bob " + n, "again Bob " + n});
  }
  EXPECT_EQ(lines(b), fromAnn);
  EXPECT_EQ(lines(a), fromBob);
  std::vector<std::string> atCid = lines(c);
  // Cid hears each sender in the order it sent.
  std::vector<std::string> cidFromAnn, cidFromBob;
  // rfind with position 0 matches only at the start of the line, so this sorts the lines by
  // sender. The order between Ann and Bob is left open; only the order within each sender is
  // checked.
  for (const std::string& l : atCid) (l.rfind("from Ann", 0) == 0 ? cidFromAnn : cidFromBob).push_back(l);
  EXPECT_EQ(cidFromAnn, fromAnn);
  EXPECT_EQ(cidFromBob, fromBob);
}

// A round's calls leave in parts, one room's recipients after another: each call is still
// heard whole, in order, in its own room only, and timed once.
TEST(RoomServer, CallsOfSeveralRoomsInOneRoundStayInTheirRoomsInOrderAndAreEachTimedOnce) {
  ServerConfig config = TestServerConfig();
  // A short interval makes the server write its statistics lines several times during the test.
  config.statsLogSeconds = 0.05;
  NetTestRig rig(TestCatalogue(), config);
  std::vector<std::vector<TestClient*>> rooms(3);
  for (size_t r = 0; r < rooms.size(); ++r) {
    for (int k = 0; k < 3; ++k) {
      rooms[r].push_back(&rig.AddClient("R" + std::to_string(r) + "P" + std::to_string(k)));
      // Three seats, so that random joins fill one room before the next is made.
      if (k == 0) ASSERT_TRUE(rig.CreateRoom(*rooms[r][0], "Room " + std::to_string(r), {true, true, 3}));
      else ASSERT_TRUE(rig.JoinRandom(*rooms[r][k]));
    }
  }
  rig.PumpFor(0.05);
  std::vector<std::string> logged;
  // Lowers the threshold below Info so that debug lines reach the sink too. The sink turns each
  // string_view into a string of its own, as the text need not outlive the call.
  Log::SetMinimumLevel(Log::Level::Debug);
  Log::Sink previous = Log::SetSink([&](Log::Level, std::string_view line) { logged.emplace_back(line); });
  // The count so far is subtracted at the end, so that only the calls sent below are measured.
  uint64_t timedBefore = rig.server().stats().relayLatency.count();
  for (int round = 0; round < 3; ++round) {
    for (size_t r = 0; r < rooms.size(); ++r) {
      for (TestClient* c : rooms[r])
        ASSERT_TRUE(c->net.SendCall(43, "Line", CallTarget::AllBuffered, {c->name + " " + std::to_string(round)}));
    }
    rig.PumpOnce();
  }
  // Each client hears two others for three rounds, which makes 6. The outcome is kept in a
  // variable because an ASSERT here would leave the test before the log sink, which writes to a
  // local vector, had been put back.
  bool heard = rig.PumpUntil([&] {
    for (auto& room : rooms) {
      for (TestClient* c : room) {
        if (c->Count<wire::CallRelay>() < 6) return false;
      }
    }
    return true;
  });
  // Twice the statistics interval, so that the last calls also get into a logged line.
  rig.PumpFor(0.1);
  Log::SetSink(std::move(previous));
  Log::SetMinimumLevel(Log::Level::Info);
  ASSERT_TRUE(heard);
  for (auto& room : rooms) {
    for (TestClient* listener : room) {
      std::vector<std::string> seen;
      for (const auto& call : listener->All<wire::CallRelay>()) seen.push_back(std::get<std::string>(call.args[0]));
      std::vector<std::string> expected;
      for (TestClient* speaker : room) {
        if (speaker == listener) continue;
        std::vector<std::string> fromSpeaker;
        for (const std::string& l : seen)
          if (l.rfind(speaker->name + " ", 0) == 0) fromSpeaker.push_back(l);
        // Each name is matched with the space after it, and the three texts must appear once each
        // and in the order sent. Together with the total of 6 below, this rules out lines from
        // another room.
        EXPECT_EQ(fromSpeaker, (std::vector<std::string>{speaker->name + " 0", speaker->name + " 1", speaker->name + " 2"}))
            << listener->name;
      }
      EXPECT_EQ(seen.size(), 6u) << listener->name << " heard another room";
    }
  }
  // Three rooms of three speakers over three rounds make 27 calls. Each goes to two listeners, so
  // timing every delivery would give 54.
  EXPECT_EQ(rig.server().stats().relayLatency.count() - timedBefore, 27u);
  // The interval lines a load test reads say how many calls each interval relayed.
  unsigned long long calls = 0;
  // The calls may be spread over several intervals, so the figures are added up. In the pattern,
  // %*f skips the interval's length without counting it, so a return of 1 means that the number of
  // calls was read.
  for (const std::string& line : logged) {
    unsigned long long n = 0;
    if (auto at = line.find("interval "); at != std::string::npos &&
                                           std::sscanf(line.c_str() + at, "interval %*f s: relayed %llu calls", &n) == 1)
      calls += n;
  }
  EXPECT_EQ(calls, 27u);
}

TEST(RoomServer, ALeavingPlayersObjectsVanishEverywhereWhileItsKillfeedLinesStay) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  TestClient& c = rig.AddClient("Cid");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  ASSERT_TRUE(rig.JoinRandom(b));
  int32_t plane = FirstView(b);
  // The pair takes two views, plane and plane + 1. The mark goes to the second one, to show that
  // calls on a child vanish along with the whole object.
  ASSERT_TRUE(b.net.SendCreate("Pair", plane, 2, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(b.net.SendCall(plane + 1, "Mark", CallTarget::AllBuffered, {std::string("child")}));
  ASSERT_TRUE(b.net.SendCall(43, "Line", CallTarget::AllBuffered, {std::string("Bob joined")}));
  ASSERT_TRUE(rig.PumpUntil([&] { return a.Count<wire::CallRelay>() == 2; }));
  ASSERT_TRUE(b.net.LeaveRoom());
  ASSERT_TRUE(rig.PumpUntil([&] { return a.Count<PlayerLeftRoom>() == 1; }));
  // One message covers both views and names the first. It is checked without another wait, so it
  // has to be in by the time the leave is reported.
  ASSERT_EQ(a.Count<wire::ObjectDestroyed>(), 1);
  EXPECT_EQ(a.All<wire::ObjectDestroyed>()[0].view, plane);

  ASSERT_TRUE(rig.JoinRandom(c));
  // Of Bob's two buffered calls only the line is replayed: the mark went with his object, while
  // the line outlives its sender.
  ASSERT_TRUE(rig.PumpUntil([&] { return c.Count<wire::CallRelay>() == 1; }));
  rig.PumpFor(0.05);
  EXPECT_EQ(c.Count<wire::ObjectCreated>(), 0);
  ASSERT_EQ(c.Count<wire::CallRelay>(), 1);
  EXPECT_EQ(std::get<std::string>(c.All<wire::CallRelay>()[0].args[0]), "Bob joined");
}

TEST(RoomServer, PositionsAreCoalescedPerTickAndNotEchoed) {
  ServerConfig config = TestServerConfig();
  // A long tick, so that the three sends below fall into the same one.
  config.positionTickSeconds = 0.3;
  NetTestRig rig(TestCatalogue(), config);
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  ASSERT_TRUE(rig.JoinRandom(b));
  int32_t view = FirstView(a);
  ASSERT_TRUE(a.net.SendCreate("Plane", view, 1, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(rig.PumpUntil([&] { return b.Count<wire::ObjectCreated>() == 1; }));
  rig.PumpFor(0.35);  // let one tick pass with nothing in it
  // Drops what Bob received so far, so that the position messages counted below are those of this
  // one tick.
  b.Clear();

  wire::PositionEntry e;
  e.view = view;
  e.hasVelocity = true;
  e.velocity = {3.0f, 0.0f};
  e.position = {1.0f, 0.0f, 0.0f};
  a.net.SendPosition(e);
  rig.PumpOnce();
  // Only the first update carries a velocity; the next two move the object without one.
  e.hasVelocity = false;
  for (float x : {2.0f, 3.0f}) {
    e.position.x = x;
    a.net.SendPosition(e);
    rig.PumpOnce();
  }
  ASSERT_TRUE(rig.PumpUntil([&] { return b.Count<wire::Positions>() >= 1; }));
  auto got = b.All<wire::Positions>();
  ASSERT_EQ(got.size(), 1u);
  ASSERT_EQ(got[0].entries.size(), 1u);
  // The merged entry takes its position from the last update, x = 3, and keeps the velocity of the
  // first, because the later ones brought none to replace it.
  EXPECT_EQ(got[0].entries[0].position.x, 3.0f);
  EXPECT_TRUE(got[0].entries[0].hasVelocity);
  EXPECT_EQ(got[0].entries[0].velocity.x, 3.0f);
  EXPECT_EQ(a.Count<wire::Positions>(), 0);
}

TEST(RoomServer, AnotherVersionIsRefusedWithAReason) {
  NetTestRig rig(TestCatalogue());
  // Made directly instead of through the rig, because it needs an identity of its own. The loop
  // below therefore has to pump client and server by hand, with a deadline of five seconds so that
  // a missing refusal fails the test and does not hang it.
  NetClient old(TestCatalogue(), NetClient::Identity{ServerConfig{}.appId, "0.0.1-old"});
  ASSERT_TRUE(old.Connect("127.0.0.1", rig.port()));
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  bool gone = false;
  while (!gone && std::chrono::steady_clock::now() < end) {
    old.Pump();
    rig.server().Pump(0.001);
    NetEvent e;
    while (old.PollEvent(e)) gone = gone || std::holds_alternative<Disconnected>(e);
  }
  ASSERT_TRUE(gone);
  EXPECT_FALSE(old.isConnected());
  // The reason must quote the refused version, and it stays readable after the connection has
  // ended.
  EXPECT_NE(old.disconnectReason().find("0.0.1-old"), std::string::npos) << old.disconnectReason();
  EXPECT_EQ(rig.server().stats().refusedConnections, 1u);
}

TEST(RoomServer, ABadNicknameIsRefusedNotCountedAndThePreviousOneStays) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  // Empty, one character over the limit of fourteen, and containing a control character: the
  // client turns all three down itself.
  for (const char* bad : {"", "fifteen chars!!", "tab\tname"}) EXPECT_FALSE(a.net.SetNickname(bad)) << bad;
  EXPECT_TRUE(a.net.SetNickname("fourteen chars"));
  // Puts the first name back, so that a refused one showing up later could not be mistaken for it.
  EXPECT_TRUE(a.net.SetNickname("Ann"));
  // A client that skips its own check gets the same answer from the server.
  a.net.SendUnchecked(wire::SetNickname{"fifteen chars!!"});
  a.net.SendUnchecked(wire::SetNickname{""});
  rig.PumpFor(0.05);
  // Only the two unchecked messages are counted, since the three names refused by the client were
  // not sent. They count as bad names and not as forgeries.
  EXPECT_EQ(rig.server().stats().refusedNicknames, 2u);
  EXPECT_EQ(rig.server().stats().forgedMessages, 0u);
  ASSERT_TRUE(rig.JoinRandom(b));
  EXPECT_EQ(b.net.FindPlayer(1)->nickname, "Ann");
}

TEST(RoomServer, GarbagePacketsAreDroppedAndCountedAndTheServerServesOn) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  a.net.SendRawReliable({0xFF, 0x00, 0x13});
  a.net.SendRawReliable({10, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80});  // overlong number
  rig.PumpFor(0.05);
  EXPECT_EQ(rig.server().stats().malformedPackets, 2u);
  // Bob's join shows that the room still works, and Ann's call after it shows that the sender of
  // the bad packets kept her connection.
  ASSERT_TRUE(rig.JoinRandom(b));
  ASSERT_TRUE(a.net.SendCall(43, "Line", CallTarget::AllBuffered, {std::string("still here")}));
  EXPECT_TRUE(rig.PumpUntil([&] { return b.Count<wire::CallRelay>() == 1; }));
}

TEST(RoomServer, AFloodingClientIsThrottledThenCutOffWhileOthersPlayOn) {
  ServerConfig config = TestServerConfig();
  config.messagesPerSecond = 100;
  config.messageBurst = 100;
  // Going over the rate first costs a client its surplus messages; the allowance of 300 sets how
  // far this may go before it is disconnected.
  config.floodAllowance = 300;
  NetTestRig rig(TestCatalogue(), config);
  TestClient& flood = rig.AddClient("Flood");
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1"));
  ASSERT_TRUE(rig.JoinRandom(b));
  ASSERT_TRUE(rig.JoinRandom(flood));
  int sent = 0, heard = 0;
  bool cut = rig.PumpUntil([&] {
    // Fifty calls on each poll soon outrun a burst of 100 refilled at 100 a second. The loop stops
    // sending once the client is out of the room.
    for (int i = 0; i < 50 && flood.net.inRoom(); ++i) flood.net.SendCall(43, "Line", CallTarget::AllBuffered, {std::string("spam")});
    // The honest players keep talking throughout.
    if (a.net.SendCall(43, "Ping", CallTarget::All, {int32_t{sent}})) {}
    ++sent;
    return !flood.net.isConnected();
  }, 10.0);
  ASSERT_TRUE(cut);
  EXPECT_GT(rig.server().stats().throttledMessages, 0u);
  // Exactly one, so neither Ann nor Bob was cut off along with the flooder.
  EXPECT_EQ(rig.server().stats().floodDisconnects, 1u);
  EXPECT_TRUE(a.net.inRoom());
  EXPECT_TRUE(b.net.inRoom());
  ASSERT_TRUE(rig.PumpUntil([&] { return b.Count<PlayerLeftRoom>() == 1; }));
  b.Clear();
  ASSERT_TRUE(a.net.SendCall(43, "Line", CallTarget::AllBuffered, {std::string("after")}));
  ASSERT_TRUE(rig.PumpUntil([&] {
    for (const auto& call : b.All<wire::CallRelay>()) {
      // Compares whole values because Ann's earlier pings may still be arriving. They hold an
      // integer, and std::get for a string would throw on one.
      if (call.args[0] == NetValue(std::string("after"))) heard = 1;
    }
    return heard == 1;
  }));
}

}  // namespace
