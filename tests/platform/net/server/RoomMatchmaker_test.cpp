// The bot seats of a room, as its players see them through a real server.
#include <algorithm>

#include <gtest/gtest.h>

#include "support/NetTestRig.h"
#include "platform/net/wire/Protocol.h"

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

int Bots(const TestClient& c) {
  const auto& players = c.net.players();
  return static_cast<int>(std::count_if(players.begin(), players.end(), [](const auto& p) { return p.bot; }));
}
int People(const TestClient& c) { return static_cast<int>(c.net.players().size()) - Bots(c); }

int32_t FirstBot(const TestClient& c) {
  for (const auto& p : c.net.players()) {
    if (p.bot) return p.number;
  }
  return 0;
}

RoomOptions Fill(int botFill, int maxPlayers = 20) {
  RoomOptions o;
  o.botFill = static_cast<uint8_t>(botFill);
  o.maxPlayers = static_cast<uint8_t>(maxPlayers);
  return o;
}

// Bots make a room up to its fill while people are in it; each person who comes takes a
// bot's seat (the newest bot leaves, with its objects), and each who goes gives one back.
TEST(RoomMatchmaker, BotsMakeUpTheFillAndGiveTheirSeatsToPeople) {
  NetTestRig rig(TestCatalogue());
  std::vector<TestClient*> people;
  for (const char* name : {"Ann", "Bob", "Cid", "Dee", "Eve"}) people.push_back(&rig.AddClient(name));
  TestClient& ann = *people[0];
  ASSERT_TRUE(rig.CreateRoom(ann, "Room 1", Fill(4)));
  ASSERT_TRUE(rig.PumpUntil([&] { return Bots(ann) == 3; }));
  for (const auto& p : ann.net.players()) {
    if (p.bot) {
      EXPECT_EQ(p.nickname.rfind("Bot ", 0), 0u) << p.nickname;
    }
  }
  // The newest bot has an airplane, which goes with it.
  int32_t newest = ann.net.players().back().number;
  ASSERT_TRUE(ann.net.SendCreate("Plane", protocol::FirstViewOf(newest), 1, glm::vec3(0.0f), kIdentity));
  rig.PumpFor(0.05);

  TestClient& bob = *people[1];
  ASSERT_TRUE(rig.JoinRandom(bob));
  ASSERT_TRUE(rig.PumpUntil([&] { return Bots(ann) == 2; }));
  EXPECT_EQ(ann.All<PlayerLeftRoom>().back().player.number, newest);
  ASSERT_EQ(ann.Count<wire::ObjectDestroyed>(), 1);
  EXPECT_EQ(ann.All<wire::ObjectDestroyed>()[0].view, protocol::FirstViewOf(newest));
  // The joiner never saw the bot that made way for it, nor its airplane.
  EXPECT_EQ(Bots(bob), 2);
  EXPECT_EQ(bob.Count<wire::ObjectCreated>(), 0);
  EXPECT_EQ(bob.Count<PlayerLeftRoom>(), 0);

  struct Step {
    const char* what;
    TestClient* who;
    bool joins;
    int people, bots;
  };
  const Step steps[] = {
      {"a third person", people[2], true, 3, 1},  {"a fourth: the fill is met", people[3], true, 4, 0},
      {"a fifth: no bot to go", people[4], true, 5, 0}, {"the fifth leaves", people[4], false, 4, 0},
      {"the fourth leaves: a bot comes back", people[3], false, 3, 1},
  };
  for (const Step& s : steps) {
    if (s.joins) {
      ASSERT_TRUE(rig.JoinRandom(*s.who)) << s.what;
    } else {
      ASSERT_TRUE(s.who->net.LeaveRoom());
    }
    EXPECT_TRUE(rig.PumpUntil([&] { return People(ann) == s.people && Bots(ann) == s.bots; })) << s.what;
    EXPECT_EQ(People(bob), s.people) << s.what;
    EXPECT_EQ(Bots(bob), s.bots) << s.what;
  }
  EXPECT_EQ(rig.server().stats().forgedMessages, 0u);
}

// Bots count as seats but never keep a person out, and a room with no bot fill has none.
TEST(RoomMatchmaker, ARoomFullOfBotsStillTakesEveryPersonItSeats) {
  NetTestRig rig(TestCatalogue());
  TestClient& a = rig.AddClient("Ann");
  TestClient& b = rig.AddClient("Bob");
  TestClient& c = rig.AddClient("Cid");
  TestClient& d = rig.AddClient("Dee");
  ASSERT_TRUE(rig.CreateRoom(a, "Room 1", Fill(3, 3)));
  ASSERT_TRUE(rig.PumpUntil([&] { return Bots(a) == 2; }));
  ASSERT_TRUE(rig.JoinRandom(b));
  ASSERT_TRUE(rig.JoinRandom(c));
  ASSERT_TRUE(rig.PumpUntil([&] { return People(a) == 3 && Bots(a) == 0; }));
  // Now it is full of people.
  ASSERT_TRUE(rig.Connect(d));
  ASSERT_TRUE(d.net.JoinRandomRoom());
  ASSERT_TRUE(rig.PumpUntil([&] { return d.Count<wire::JoinFailed>() == 1; }));

  ASSERT_TRUE(rig.CreateRoom(d, "Room 2"));
  rig.PumpFor(0.1);
  EXPECT_EQ(Bots(d), 0);

  // A closed room lets no one in, but its maker still gets company.
  TestClient& e = rig.AddClient("Eve");
  RoomOptions closed = Fill(3);
  closed.open = false;
  ASSERT_TRUE(rig.CreateRoom(e, "Room 3", closed));
  EXPECT_TRUE(rig.PumpUntil([&] { return Bots(e) == 2; }));
}

// The master speaks for the bots: their objects are the bots' own, they keep within one
// player's limits, they outlive the master, and its successor speaks for them. Nobody else
// may do any of it.
TEST(RoomMatchmaker, OnlyTheMasterSpeaksForTheBotsAndTheNextMasterTakesThemOver) {
  NetTestRig rig(TestCatalogue());
  TestClient& ann = rig.AddClient("Ann");
  TestClient& bob = rig.AddClient("Bob");
  TestClient& cid = rig.AddClient("Cid");
  ASSERT_TRUE(rig.CreateRoom(ann, "Room 1", Fill(5)));
  ASSERT_TRUE(rig.JoinRandom(bob));
  ASSERT_TRUE(rig.JoinRandom(cid));
  ASSERT_TRUE(rig.PumpUntil([&] { return Bots(cid) == 2 && Bots(ann) == 2; }));
  int32_t bot = FirstBot(ann);
  int32_t plane = protocol::FirstViewOf(bot);

  ASSERT_TRUE(ann.net.SendCreate("Plane", plane, 1, glm::vec3(1, 2, 0), kIdentity));
  ASSERT_TRUE(rig.PumpUntil([&] { return cid.Count<wire::ObjectCreated>() == 1; }));
  EXPECT_EQ(cid.All<wire::ObjectCreated>()[0].owner, bot);

  // Not the master: refused, every kind of traffic.
  uint64_t forged = rig.server().stats().forgedMessages;
  ASSERT_TRUE(bob.net.SendCreate("Plane", plane + 1, 1, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(bob.net.SendCall(plane, "Mark", CallTarget::AllBuffered, {std::string("mine now")}));
  wire::PositionEntry moved;
  moved.view = plane;
  moved.position = glm::vec3(9, 9, 0);
  bob.net.SendPosition(moved);
  bob.net.SendDestroy(plane);
  bob.net.SetBotScore(bot, 999);
  rig.PumpFor(0.2);
  EXPECT_EQ(rig.server().stats().forgedMessages, forged + 5);
  EXPECT_EQ(cid.Count<wire::ObjectCreated>(), 1);
  EXPECT_EQ(cid.Count<wire::CallRelay>(), 0);
  EXPECT_EQ(cid.Count<wire::Positions>(), 0);
  EXPECT_EQ(cid.Count<wire::ObjectDestroyed>(), 0);
  EXPECT_EQ(cid.Count<wire::PlayerScore>(), 0);

  // The master: relayed, and the score lands on the bot.
  ASSERT_TRUE(ann.net.SendCall(plane, "Mark", CallTarget::AllBuffered, {std::string("Bot Ace")}));
  ann.net.SendPosition(moved);
  ann.net.SetBotScore(bot, 40);
  ASSERT_TRUE(rig.PumpUntil([&] {
    return cid.Count<wire::CallRelay>() == 1 && cid.Count<wire::Positions>() >= 1 && cid.Count<wire::PlayerScore>() == 1;
  }));
  EXPECT_EQ(cid.All<wire::PlayerScore>()[0].number, bot);
  EXPECT_EQ(cid.net.FindPlayer(bot)->score, 40);

  // A bot may create no faster than one person: its burst runs out, the master's own does not.
  uint64_t refused = rig.server().stats().refusedCreations;
  const int burst = static_cast<int>(TestServerConfig().creationBurst);
  for (int i = 0; i < burst + 10; ++i) ann.net.SendCreate("Plane", plane + 100 + i, 1, glm::vec3(0.0f), kIdentity);
  ASSERT_TRUE(ann.net.SendCreate("Plane", protocol::FirstViewOf(1), 1, glm::vec3(0.0f), kIdentity));
  rig.PumpFor(0.2);
  EXPECT_GE(rig.server().stats().refusedCreations, refused + 9);
  EXPECT_LE(rig.server().stats().refusedCreations, refused + 10);
  EXPECT_EQ(rig.server().stats().forgedMessages, forged + 5);
  int ownPlanes = 0;
  for (const auto& c : cid.All<wire::ObjectCreated>()) ownPlanes += c.owner == 1;
  EXPECT_EQ(ownPlanes, 1);

  // Ann goes: Bob is master, the bot's airplane stays, and Bob now speaks for it.
  int destroyedBefore = cid.Count<wire::ObjectDestroyed>();
  ASSERT_TRUE(ann.net.LeaveRoom());
  ASSERT_TRUE(rig.PumpUntil([&] { return bob.net.isMasterClient() && cid.net.masterNumber() == bob.net.localNumber(); }));
  rig.PumpFor(0.1);
  for (const auto& d : cid.All<wire::ObjectDestroyed>()) EXPECT_NE(protocol::OwnerOfViewRange(d.view), bot);
  EXPECT_GT(cid.Count<wire::ObjectDestroyed>(), destroyedBefore);  // Ann's own airplane went
  EXPECT_NE(cid.net.FindPlayer(bot), nullptr);
  cid.Clear();
  moved.position = glm::vec3(-3, 4, 0);
  bob.net.SendPosition(moved);
  ASSERT_TRUE(rig.PumpUntil([&] { return cid.Count<wire::Positions>() >= 1; }));
  EXPECT_EQ(cid.All<wire::Positions>()[0].entries[0].view, plane);
  EXPECT_EQ(rig.server().stats().forgedMessages, forged + 5);
}

}  // namespace
