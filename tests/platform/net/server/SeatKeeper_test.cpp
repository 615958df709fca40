#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/wire/Protocol.h"
#include "support/NetTestRig.h"

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

ServerConfig HoldFor(double seconds) {
  ServerConfig c = TestServerConfig();
  c.seatHoldSeconds = seconds;
  return c;
}

std::vector<int32_t> Pings(const TestClient& c) {
  std::vector<int32_t> out;
  for (const auto& call : c.All<wire::CallRelay>()) out.push_back(std::get<int32_t>(call.args[0]));
  return out;
}

// Ann is the master of room "R"; Bob, in it with an airplane and a score, loses his link.
struct SeatFixture {
  explicit SeatFixture(double holdSeconds) : rig(TestCatalogue(), HoldFor(holdSeconds)) {
    EXPECT_TRUE(rig.CreateRoom(ann, "R"));
    EXPECT_TRUE(rig.JoinRandom(bob));
    ann.net.SendCreate("Plane", protocol::FirstViewOf(1), 1, glm::vec3(0.0f), kIdentity);
    bob.net.SendCreate("Plane", protocol::FirstViewOf(2), 1, glm::vec3(0.0f), kIdentity);
    bob.net.SetScore(7);
    EXPECT_TRUE(rig.PumpUntil([&] {
      return ann.Count<wire::ObjectCreated>() == 1 && ann.Count<wire::PlayerScore>() == 1 &&
             bob.Count<wire::ObjectCreated>() == 1;
    }));
    ann.Clear();
    bob.Clear();
  }
  NetTestRig rig;
  TestClient& ann = rig.AddClient("Ann");
  TestClient& bob = rig.AddClient("Bob");
};

struct CutCase {
  const char* name;
  double cutSeconds;
  double holdSeconds;
  bool back;
};

// Each row cuts Bob's link while both sides keep talking. Back in his seat, nothing of it
// may be lost or doubled either way, and Ann must never hear that he left or joined.
TEST(SeatKeeper, ADroppedPlayerGetsItsSeatBackWholeOrLeavesWhenTheTimeIsUp) {
  const CutCase cases[] = {
      // The client notices the silence before the server times the connection out: the
      // rejoin takes the seat from a connection the server still thinks is open.
      {"back before the server noticed", 2.5, 10.0, true},
      {"back into the held seat", 6.0, 10.0, true},
      {"away longer than the seat is kept", 6.0, 1.0, false},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    SeatFixture f(c.holdSeconds);
    f.bob.net.CutLink(c.cutSeconds);
    for (int32_t i = 1; i <= 5; ++i) {
      f.ann.net.SendCall(protocol::FirstViewOf(1), "Ping", CallTarget::All, {i});
      f.rig.PumpFor(0.3);
    }
    f.bob.net.SendCall(protocol::FirstViewOf(2), "Ping", CallTarget::All, {100});
    f.bob.net.SetScore(9);
    if (c.back) {
      ASSERT_TRUE(f.rig.PumpUntil([&] { return f.bob.net.rejoins() == 1; }, c.cutSeconds + 5.0));
      ASSERT_TRUE(f.rig.PumpUntil([&] { return Pings(f.bob).size() >= 5 && !Pings(f.ann).empty(); }));
      f.rig.PumpFor(0.3);
      EXPECT_EQ(Pings(f.bob), (std::vector<int32_t>{1, 2, 3, 4, 5}));
      EXPECT_EQ(Pings(f.ann), (std::vector<int32_t>{100}));
      EXPECT_TRUE(f.bob.net.inRoom());
      EXPECT_FALSE(f.bob.net.reconnecting());
      EXPECT_EQ(f.bob.net.localNumber(), 2);
      EXPECT_EQ(f.bob.Count<Disconnected>(), 0);
      EXPECT_EQ(f.ann.Count<PlayerLeftRoom>(), 0);
      EXPECT_EQ(f.ann.Count<wire::PlayerEntered>(), 0);
      EXPECT_EQ(f.ann.Count<wire::ObjectDestroyed>(), 0);
      ASSERT_NE(f.ann.net.FindPlayer(2), nullptr);
      EXPECT_EQ(f.ann.net.FindPlayer(2)->score, 9);
      EXPECT_EQ(f.rig.server().stats().rejoins, 1u);
      // The seat is Bob's again: his positions reach Ann.
      wire::PositionEntry e;
      e.view = protocol::FirstViewOf(2);
      e.position = glm::vec3(3.0f, 4.0f, 0.0f);
      f.bob.net.SendPosition(e);
      EXPECT_TRUE(f.rig.PumpUntil([&] { return f.ann.Count<wire::Positions>() > 0; }));
    } else {
      ASSERT_TRUE(f.rig.PumpUntil([&] { return f.ann.Count<PlayerLeftRoom>() == 1; }, 12.0));
      EXPECT_EQ(f.ann.Count<wire::ObjectDestroyed>(), 1);
      EXPECT_TRUE(f.rig.PumpUntil([&] { return f.bob.Count<Disconnected>() == 1; }, 8.0));
      EXPECT_FALSE(f.bob.net.inRoom());
      EXPECT_EQ(f.rig.server().stats().releasedSeats, 1u);
      const Room* room = f.rig.server().FindRoom("R");
      ASSERT_NE(room, nullptr);
      EXPECT_EQ(room->players().size(), 1u);
    }
  }
}

// A player who missed more than its seat keeps cannot come back whole: rather than a seat
// that silently lacks what happened, the rejoin is refused and the seat goes as a leave.
TEST(SeatKeeper, ASeatThatMissedMoreThanItKeepsIsALeave) {
  ServerConfig config = HoldFor(10.0);
  config.seatStreamBytes = 16;  // the last packet only
  NetTestRig rig(TestCatalogue(), config);
  TestClient& ann = rig.AddClient("Ann");
  TestClient& bob = rig.AddClient("Bob");
  ASSERT_TRUE(rig.CreateRoom(ann, "R"));
  ASSERT_TRUE(rig.JoinRandom(bob));
  ann.net.SendCreate("Plane", protocol::FirstViewOf(1), 1, glm::vec3(0.0f), kIdentity);
  ASSERT_TRUE(rig.PumpUntil([&] { return bob.Count<wire::ObjectCreated>() == 1; }));
  bob.net.CutLink(2.5);
  for (int32_t i = 1; i <= 3; ++i) {
    ann.net.SendCall(protocol::FirstViewOf(1), "Ping", CallTarget::All, {i});
    rig.PumpFor(0.3);
  }
  ASSERT_TRUE(rig.PumpUntil([&] { return bob.Count<Disconnected>() == 1; }, 8.0));
  EXPECT_TRUE(rig.PumpUntil([&] { return ann.Count<PlayerLeftRoom>() == 1; }));
  EXPECT_EQ(rig.server().stats().refusedRejoins, 1u);
  EXPECT_EQ(bob.net.rejoins(), 0);
}

// A stranger (or a guess) may not take a seat: it is refused and counted, and the seat
// stays its owner's. Constant-time comparison is not observable here; what is: only the
// exact token of this room's seat works.
TEST(SeatKeeper, OnlyTheSeatsOwnTokenInItsOwnRoomTakesTheSeat) {
  SeatFixture f(10.0);
  TestClient& other = f.rig.AddClient("Eve");
  ASSERT_TRUE(f.rig.CreateRoom(other, "S"));
  ASSERT_TRUE(f.rig.PumpUntil([&] { return other.net.inRoom(); }));
  const Room* room = f.rig.server().FindRoom("R");
  ASSERT_NE(room, nullptr);
  std::string bobs = room->players()[1].token;
  ASSERT_EQ(bobs.size(), 32u);
  EXPECT_NE(bobs, room->players()[0].token);
  std::string wrong = bobs;
  wrong[31] = wrong[31] == '0' ? '1' : '0';

  struct Try {
    const char* name;
    std::string room;
    std::string token;
  };
  const Try tries[] = {
      {"one digit off", "R", wrong},
      {"empty", "R", ""},
      {"another room", "S", bobs},
      {"no such room", "Q", bobs},
  };
  uint64_t refused = 0;
  for (const Try& t : tries) {
    SCOPED_TRACE(t.name);
    TestClient& thief = f.rig.AddClient("Mallory");
    ASSERT_TRUE(f.rig.Connect(thief));
    thief.net.SendUnchecked(wire::Rejoin{t.room, t.token, 0});
    ASSERT_TRUE(f.rig.PumpUntil([&] { return f.rig.server().stats().refusedRejoins == refused + 1; }));
    ++refused;
    f.rig.PumpFor(0.1);
    EXPECT_FALSE(thief.net.inRoom());
    thief.net.Disconnect();
  }
  // Bob never noticed a thing.
  f.rig.PumpFor(0.2);
  EXPECT_TRUE(f.bob.net.inRoom());
  EXPECT_EQ(f.rig.server().stats().rejoins, 0u);
  EXPECT_EQ(room->players().size(), 2u);
  EXPECT_EQ(f.ann.Count<PlayerLeftRoom>() + f.ann.Count<wire::PlayerEntered>(), 0);
}

// A player who leaves on purpose is gone at once, seat and token with it; so is one who
// quits the game (its client says goodbye as it closes).
TEST(SeatKeeper, LeavingOrQuittingIsALeaveAtOnce) {
  for (bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "left");
    SeatFixture f(10.0);
    std::string token = f.rig.server().FindRoom("R")->players()[1].token;
    if (quit) f.bob.net.Disconnect();
    else f.bob.net.LeaveRoom();
    ASSERT_TRUE(f.rig.PumpUntil([&] { return f.ann.Count<PlayerLeftRoom>() == 1; }, 1.0));
    EXPECT_EQ(f.rig.server().stats().heldSeats, 0u);
    TestClient& again = f.rig.AddClient("Bob");
    ASSERT_TRUE(f.rig.Connect(again));
    again.net.SendUnchecked(wire::Rejoin{"R", token, 0});
    EXPECT_TRUE(f.rig.PumpUntil([&] { return f.rig.server().stats().refusedRejoins == 1; }));
  }
}

// Pickups come from the master: it must not wait for a master who dropped. The role moves
// at once to the lowest number present and stays there when the dropped one comes back.
TEST(SeatKeeper, TheMasterRoleMovesOnAtOnceAndStaysWithTheNewMaster) {
  NetTestRig rig(TestCatalogue(), HoldFor(10.0));
  TestClient& ann = rig.AddClient("Ann");
  TestClient& bob = rig.AddClient("Bob");
  TestClient& cid = rig.AddClient("Cid");
  ASSERT_TRUE(rig.CreateRoom(ann, "R"));
  ASSERT_TRUE(rig.JoinRandom(bob));
  ASSERT_TRUE(rig.JoinRandom(cid));
  ann.net.CutLink(6.0);
  ASSERT_TRUE(rig.PumpUntil([&] { return rig.server().stats().heldSeats == 1; }, 12.0));
  EXPECT_TRUE(rig.PumpUntil([&] { return bob.net.isMasterClient() && cid.net.masterNumber() == 2; }));
  ASSERT_TRUE(rig.PumpUntil([&] { return ann.net.rejoins() == 1; }, 10.0));
  // Ann missed the switch while away: her stream brings it.
  EXPECT_TRUE(rig.PumpUntil([&] { return ann.net.masterNumber() == 2; }));
  rig.PumpFor(0.2);
  EXPECT_FALSE(ann.net.isMasterClient());
  EXPECT_EQ(bob.Count<wire::MasterSwitched>(), 1);
  EXPECT_EQ(bob.Count<PlayerLeftRoom>(), 0);
}

}  // namespace
