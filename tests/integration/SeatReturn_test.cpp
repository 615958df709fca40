#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "BotProcess.h"
#include "GameClients.h"
#include "ServerProcess.h"
#include "TempFolder.h"
#include "platform/net/wire/Protocol.h"
#include "shared/RoomCatalogue.h"

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Three players in a room of the real server process, with its default seat keeping; Bob has
// an airplane and a score when his link goes away.
struct Room3 {
  Room3() {
    EXPECT_NE(server.port(), 0) << server.firstLine();
    EXPECT_TRUE(players.Play(ann, "Room 1"));
    EXPECT_TRUE(players.Play(bob, "Room 2"));
    EXPECT_TRUE(players.Play(cid, "Room 3"));
    bob.net.SendCreate(kPlayerTemplate, protocol::FirstViewOf(2), 3, glm::vec3(0.0f), kIdentity);
    bob.net.SetScore(42);
    EXPECT_TRUE(players.Until([&] { return cid.Count<wire::ObjectCreated>() == 1 && cid.Count<wire::PlayerScore>() == 1; }));
  }
  int Arrivals(const TestClient& c) const { return c.Count<PlayerLeftRoom>() + c.Count<wire::PlayerEntered>(); }

  ServerProcess server;
  GameClients players{server.port(), 10.0};
  TestClient& ann = players.Add("Ann");
  TestClient& bob = players.Add("Bob");
  TestClient& cid = players.Add("Cid");
};

TEST(SeatReturn, ALinkCutForThreeSecondsIsBackInItsSeatWithItsScoreAndNoOneSawItGo) {
  Room3 r;
  int annBefore = r.Arrivals(r.ann), cidBefore = r.Arrivals(r.cid);
  r.bob.net.CutLink(3.0);
  ASSERT_TRUE(r.players.Until([&] { return r.bob.net.rejoins() == 1; }, 10.0));
  r.players.Until([] { return false; }, 0.5);
  EXPECT_TRUE(r.bob.net.inRoom());
  EXPECT_EQ(r.bob.net.localNumber(), 2);
  EXPECT_EQ(r.bob.Count<Disconnected>(), 0);
  for (TestClient* other : {&r.ann, &r.cid}) {
    ASSERT_NE(other->net.FindPlayer(2), nullptr);
    EXPECT_EQ(other->net.FindPlayer(2)->score, 42);
    EXPECT_EQ(other->Count<wire::ObjectDestroyed>(), 0);
  }
  EXPECT_EQ(r.Arrivals(r.ann), annBefore);
  EXPECT_EQ(r.Arrivals(r.cid), cidBefore);
  // The seat carries on: a new score reaches the others.
  r.bob.net.SetScore(43);
  EXPECT_TRUE(r.players.Until([&] { return r.ann.net.FindPlayer(2)->score == 43; }));
}

TEST(SeatReturn, ALinkCutForFifteenSecondsIsALeave) {
  Room3 r;
  r.bob.net.CutLink(15.0);
  ASSERT_TRUE(r.players.Until([&] { return r.ann.Count<PlayerLeftRoom>() == 1; }, 25.0));
  EXPECT_EQ(r.ann.All<PlayerLeftRoom>()[0].player.number, 2);
  EXPECT_TRUE(r.players.Until([&] { return r.cid.Count<wire::ObjectDestroyed>() == 1; }));
  // Bob's side gave up as on any lost connection; afterwards he plays again as a new player.
  ASSERT_TRUE(r.players.Until([&] { return r.bob.Count<Disconnected>() == 1; }, 5.0));
  EXPECT_FALSE(r.bob.net.inRoom());
  r.players.Until([] { return false; }, 5.0);
  ASSERT_TRUE(r.players.Play(r.bob, "Room 4"));
  EXPECT_EQ(r.bob.net.localNumber(), 4);
}

// The whole game's way back: a bot whose link goes away for 3 s mid-match keeps its scene,
// gets back into its seat and plays on; the other bot sees it there to the end, and the
// server let it back without releasing anything.
TEST(SeatReturn, ABotWhoseLinkIsCutPlaysOnInItsSeat) {
  TempFolder temp("skyfray-seat");
  ASSERT_FALSE(temp.path().empty());
  const std::filesystem::path& folder = temp.path();
  ServerProcess server;
  ASSERT_NE(server.port(), 0) << server.firstLine();
  nlohmann::json steady, cut;
  {
    BotProcess a(folder, server.port(), "Bot A", 720);
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // one room: the second joins the first's
    BotProcess b(folder, server.port(), "Bot B", 600, {"--net-cut", "3:3"});
    ASSERT_EQ(a.Wait(), 0);
    ASSERT_EQ(b.Wait(), 0);
    steady = a.Status();
    cut = b.Status();
  }
  server.Stop();
  ASSERT_TRUE(steady.contains("players")) << steady.dump();
  ASSERT_TRUE(cut.contains("players")) << cut.dump();
  EXPECT_EQ(steady["room"], cut["room"]);
  int seen = 0;
  for (const auto& p : steady["players"]) seen += p["nickname"] == "Bot B" ? 1 : 0;
  EXPECT_EQ(seen, 1) << steady.dump();
  const std::string& summary = server.lastLine();
  EXPECT_NE(summary.find("back 1, released 0"), std::string::npos) << summary;
  EXPECT_NE(summary.find("refused rejoins 0"), std::string::npos) << summary;
}

}  // namespace
