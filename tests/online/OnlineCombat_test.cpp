// Hits, deaths and kills as the room sees them: the game's own FFA scene and service against
// a room server on a loopback port. A plain client in the same room flies an airplane of its
// own (created over the network, so the game holds a copy of it) and plays the shooter; a
// second plain client joins late and sees what the room kept.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "online/Killfeed.h"
#include "online/KillfeedManager.h"
#include "online/Leaderboard.h"
#include "online/MultiplayerPlayer.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/net/server/ServerThread.h"
#include "platform/net/wire/Protocol.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Animator.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shared/RoomCatalogue.h"
#include "ArenaTest.h"
#include "support/EngineTest.h"
#include "support/NetTestRig.h"

namespace {

class OnlineCombat : public ArenaTest {
 protected:
  OnlineCombat() : ArenaTest(0.0) {
    clients = {&shooter, &late};
    Settings::SetInt("Coins", 42);
  }
  std::vector<std::string> Lines(const TestClient& c) const {
    std::vector<std::string> out;
    for (const auto& call : Calls(c, "Message")) out.push_back(std::get<std::string>(call.args[0]));
    return out;
  }

  // The shooter's room and airplane, then this device's player in the arena.
  void EnterTheMatch() {
    shooter.net.SetNickname("Ace");
    ASSERT_TRUE(shooter.net.Connect("127.0.0.1", server.port()));
    ASSERT_TRUE(FramesUntil([&] { return shooter.net.isConnected(); }));
    shooter.net.CreateRoom("Room 1", {});
    ASSERT_TRUE(FramesUntil([&] { return shooter.net.inRoom(); }));
    shooterView = protocol::FirstViewOf(shooter.net.localNumber());
    // The player template's views: the airplane, its muzzle, shield and heal effect.
    ASSERT_TRUE(shooter.net.SendCreate(kPlayerTemplate, shooterView, 4, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0)));

    service->SetNickname("Eve");
    service->Connect();
    ASSERT_TRUE(FramesUntil([&] { return service->isConnected(); }));
    service->JoinRandomRoom();
    ASSERT_TRUE(FramesUntil([&] { return MultiplayerPlayer::instance && service->FindView(shooterView); }));
    me = MultiplayerPlayer::instance;
    FramesUntil([&] { return !Calls(shooter, "Message").empty(); });
  }

  TestClient shooter{RoomCatalogue(), "Ace"};
  TestClient late{RoomCatalogue(), "Late"};
  int32_t shooterView = 0;
  Ref<MultiplayerPlayer> me;
};

TEST_F(OnlineCombat, TwoKillingHitsInOneStepKillOnceCreditOnceAndWriteOneLine) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  int score = me->score;
  me->health = 10.0f;
  // Two bullets entering in the same physics step: both hits arrive before anything else runs.
  me->TakeDamage(shooterView, me->viewNumber(), 30.0f);
  me->TakeDamage(shooterView, me->viewNumber(), 30.0f);
  FramesUntil([&] { return !Calls(shooter, "Elimination").empty() && Lines(shooter).size() >= 2; });
  Frames(20);

  EXPECT_EQ(Calls(shooter, "Die").size(), 1u);
  EXPECT_EQ(Calls(shooter, "UpdateHealth").size(), 2u) << "the one from the life's set-up and the one hit";
  auto credit = Calls(shooter, "Elimination");
  ASSERT_EQ(credit.size(), 1u);
  EXPECT_EQ(credit[0].view, shooterView);
  EXPECT_EQ(std::get<int32_t>(credit[0].args[0]), me->viewNumber());
  EXPECT_EQ(std::get<int32_t>(credit[0].args[1]), score + 5);
  auto popups = Calls(shooter, "popupDamage");
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].view, shooterView);
  auto lines = Lines(shooter);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Eve joined");
  EXPECT_EQ(lines[1].rfind("Ace ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[1].substr(lines[1].size() - 4), " Eve") << lines[1];

  // The victim's screen: what the life earned and who ended it, the saved coins, and no
  // steering until it plays again.
  EXPECT_TRUE(me->dead);
  ASSERT_TRUE(me->gameOverScreen);
  EXPECT_TRUE(me->gameOverScreen->activeInHierarchy());
  EXPECT_EQ(me->gameOverScoreText->text, std::to_string(score));
  EXPECT_EQ(me->gameOverKillsText->text, "0");
  EXPECT_EQ(me->gameOverCoinsText->text, "42");
  EXPECT_EQ(me->whoKilledMe->text, "Ace");
  EXPECT_FALSE(me->collider->enabled());
  EXPECT_FALSE(me->playerName->gameObject()->activeInHierarchy()) << "a name floats over the wreck";

  // Playing again: a full life somewhere on the arena's spawn points, seen alive by all.
  me->Restart();
  bool atSpawn = false;
  for (glm::vec3 p : me->spawnPoints) atSpawn = atSpawn || glm::length(p - me->transform()->position()) < 1e-3f;
  EXPECT_FALSE(me->spawnPoints.empty());
  EXPECT_TRUE(atSpawn);
  Frames(3);
  EXPECT_FALSE(me->dead);
  EXPECT_FALSE(me->gameOverScreen->activeInHierarchy());
  EXPECT_TRUE(me->collider->enabled());
  EXPECT_TRUE(me->playerName->gameObject()->activeInHierarchy());
  EXPECT_FLOAT_EQ(me->health, me->maxHealth);
  EXPECT_EQ(me->score, 5);
}

TEST_F(OnlineCombat, TheKillerIsCreditedOnceWithTheScoreAndNothingOutOfRange) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  NetworkView* victim = service->FindView(shooterView);
  ASSERT_TRUE(victim);
  struct Case {
    int32_t gain;
    int score, kills;  // after it
  };
  // This device's airplane is the killer; the plain client's is the victim.
  const std::vector<Case> table = {
      {10, 15, 1},                 // a player killed with 5 points gives 10 and one kill
      {-7, 15, 1},                 // a negative gain is refused
      {INT_MAX, INT_MAX, 2},       // a score saturates instead of wrapping round
      {3, INT_MAX, 3},
  };
  for (const Case& c : table) {
    ASSERT_TRUE(shooter.net.SendCall(me->viewNumber(), "Elimination", CallTarget::All, {shooterView, c.gain}));
    Frames(15);
    EXPECT_EQ(me->score, c.score) << c.gain;
    EXPECT_EQ(me->kills, c.kills) << c.gain;
  }
  ASSERT_TRUE(me->eliminatedText);
  EXPECT_EQ(me->eliminatedText->text, "Ace");
  // The killer's screen flashes briefly.
  ASSERT_TRUE(me->enemyElimFlash);
  Transform* flash = me->enemyElimFlash->transform()->Find("Elimination");
  ASSERT_TRUE(flash);
  ASSERT_TRUE(shooter.net.SendCall(me->viewNumber(), "Elimination", CallTarget::All, {shooterView, 1}));
  EXPECT_TRUE(FramesUntil([&] { return flash->gameObject()->activeSelf(); }));
  EXPECT_TRUE(FramesUntil([&] { return !flash->gameObject()->activeSelf(); }));
}

TEST_F(OnlineCombat, NoNumberFromTheNetworkShowsAsNanOrInfinity) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  auto* copy = service->FindView(shooterView)->GetComponent<MultiplayerPlayer>();
  ASSERT_TRUE(copy);
  // Handlers get what another client sent; the server refuses most of these on its own.
  const float bad[] = {NAN, INFINITY, -INFINITY};
  for (float v : bad) {
    copy->UpdateHealth(v, shooterView);
    me->popupDamage(v, glm::vec3(0.0f), me->viewNumber());
    me->popupDamage(12.5f, glm::vec3(v, 0.0f, 0.0f), me->viewNumber());
  }
  EXPECT_FLOAT_EQ(copy->healthSliderWorld->value(), 100.0f);
  EXPECT_TRUE(copy->collider->enabled()) << "a NaN health is no death";
  me->popupDamage(12.5f, glm::vec3(1.0f, 1.0f, 0.0f), me->viewNumber());
  me->popupDamage(99.0f, glm::vec3(1.0f, 1.0f, 0.0f), me->viewNumber() + 1);  // meant for someone else
  // Exactly one popup, the finite one for this airplane.
  GameObject* popup = GameObject::Find("OnlineHealthPopup(Clone)");
  ASSERT_TRUE(popup);
  ASSERT_TRUE(popup->GetComponentInChildren<Text>(true));
  EXPECT_EQ(popup->GetComponentInChildren<Text>(true)->text, "12.5");
  popup->name = "Seen";
  EXPECT_FALSE(GameObject::Find("OnlineHealthPopup(Clone)"));
  // The server's checks: out-of-range healths and damages never reach the room.
  shooter.Clear();
  late.net.SetNickname("Late");
  ASSERT_TRUE(late.net.Connect("127.0.0.1", server.port()));
  ASSERT_TRUE(FramesUntil([&] { return late.net.isConnected(); }));
  late.net.JoinRandomRoom();
  ASSERT_TRUE(FramesUntil([&] { return late.net.inRoom(); }));
  Frames(10);
  late.Clear();
  auto method = static_cast<uint32_t>(RoomCatalogue().FindMethod("UpdateHealth"));
  for (float v : {5000.0f, -500.0f, NAN})
    shooter.net.SendUnchecked(wire::CallRequest{shooterView, method, CallTarget::AllBuffered, {v, shooterView}});
  Frames(20);
  EXPECT_TRUE(Calls(late, "UpdateHealth").empty());
}

TEST_F(OnlineCombat, TheLeaderboardRanksTheRoomWithTheLocalRowBold) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  auto* board = GameObject::Find("Leaderboard")->GetComponent<Leaderboard>();
  ASSERT_TRUE(board);
  auto rows = [&] {
    std::vector<std::string> out;
    for (const Ref<Text>& t : board->playerTexts) out.push_back(t->text + (t->bold ? "*" : ""));
    return out;
  };
  // Eve has published her 5; Ace never published and counts as 0.
  ASSERT_TRUE(FramesUntil([&] { return rows()[0] == "1. Eve\n*"; })) << rows()[0];
  EXPECT_EQ(rows()[1], "2. Ace\n");
  for (int i = 2; i < Leaderboard::kRows; ++i) EXPECT_EQ(rows()[i], std::to_string(i + 1) + ". ");
  // Ace overtakes: the own row follows Eve down, still bold.
  shooter.net.SetScore(20);
  ASSERT_TRUE(FramesUntil([&] { return rows()[0] == "1. Ace\n"; })) << rows()[0];
  EXPECT_EQ(rows()[1], "2. Eve\n*");
  EXPECT_EQ(board->playerTexts[1]->color, board->me);
}

// A late joiner replays at most the room's kept lines; on screen the oldest give way one a
// frame until six are left, in the order they were sent.
TEST_F(OnlineCombat, ALateBurstOfLinesSettlesToTheSixNewestInOrder) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  NetworkView* feedView = service->FindView(kKillfeedView);
  ASSERT_TRUE(feedView);
  auto* feed = feedView->GetComponent<KillfeedManager>();
  ASSERT_TRUE(feed);
  for (int i = 1; i <= 8; ++i) feed->Message("line " + std::to_string(i));
  Frames(6);
  Transform* t = feed->transform();
  std::vector<std::string> shown;
  for (int i = 0; i < t->childCount(); ++i)
    if (auto* line = t->GetChild(i)->gameObject()->GetComponent<Killfeed>(); line && !line->gameObject()->destroying())
      shown.push_back(line->text->text);
  EXPECT_EQ(shown, (std::vector<std::string>{"line 3", "line 4", "line 5", "line 6", "line 7", "line 8"}));
}

}  // namespace
