// The room's bots flown by this device as master: the game's own FFA scene and service
// against a room server thread, with a plain client of the test's in the room to watch.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "online/BotBrain.h"
#include "online/BotSquad.h"
#include "online/MultiplayerPlayer.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkView.h"
#include "platform/net/wire/Protocol.h"
#include "platform/physics/Collider2D.h"
#include "shared/Tags.h"
#include "ArenaTest.h"

namespace {

class BotSquadTest : public ArenaTest {
 protected:
  BotSquadTest() : ArenaTest(0.0) { clients = {&watcher}; }

  std::vector<MultiplayerPlayer*> Airplanes() const {
    std::vector<MultiplayerPlayer*> out;
    for (GameObject* o : GameObject::FindGameObjectsWithTag(Tags::kPlayer)) {
      if (auto* p = o->GetComponent<MultiplayerPlayer>(); p && !o->destroying()) out.push_back(p);
    }
    return out;
  }
  std::vector<MultiplayerPlayer*> BotAirplanes() const {
    std::vector<MultiplayerPlayer*> out = Airplanes();
    std::erase_if(out, [](MultiplayerPlayer* p) { return !p->isBot(); });
    return out;
  }
  BotSquad* Squad() const {
    GameObject* o = GameObject::Find("Bot Squad");
    return o ? o->GetComponent<BotSquad>() : nullptr;
  }

  // This device makes a room of four and plays in it.
  void EnterTheMatch() {
    service->SetNickname("Eve");
    service->Connect();
    ASSERT_TRUE(FramesUntil([&] { return service->isConnected(); }));
    RoomOptions options;
    options.botFill = 4;
    ASSERT_TRUE(service->CreateRoom("Room 1", options));
    ASSERT_TRUE(FramesUntil([&] { return MultiplayerPlayer::instance && BotAirplanes().size() == 3; }));
    me = MultiplayerPlayer::instance;
  }

  TestClient watcher{RoomCatalogue(), "Wat"};
  Ref<MultiplayerPlayer> me;
};

// Each bot seat gets an airplane owned by its bot, flown here, and nothing of the person's:
// the local airplane, the camera and the HUD stay the person's.
TEST_F(BotSquadTest, TheMasterFliesAnAirplaneForEachBotAndKeepsItsOwnPlaceAsThePlayer) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  Frames(60);
  ASSERT_TRUE(me);
  EXPECT_FALSE(me->isBot());
  EXPECT_TRUE(me->mainCam->gameObject()->activeInHierarchy());
  std::vector<int32_t> owners;
  for (MultiplayerPlayer* bot : BotAirplanes()) {
    EXPECT_TRUE(bot->isMine());
    EXPECT_NE(bot, MultiplayerPlayer::instance.get());
    EXPECT_TRUE(service->FindPlayer(bot->view->ownerNumber).isBot);
    EXPECT_EQ(protocol::OwnerOfViewRange(bot->viewNumber()), bot->view->ownerNumber);
    EXPECT_FALSE(bot->mainCam->gameObject()->activeInHierarchy()) << "a bot's camera would draw over the player's";
    EXPECT_NE(bot->GetComponent<BotBrain>(), nullptr);
    owners.push_back(bot->view->ownerNumber);
  }
  std::sort(owners.begin(), owners.end());
  EXPECT_EQ(std::unique(owners.begin(), owners.end()), owners.end()) << "one airplane per bot";
  EXPECT_EQ(Squad()->flying(), 3);

  // A person comes: one bot gives its seat up, and its airplane goes with it.
  ASSERT_TRUE(Joins(watcher));
  ASSERT_TRUE(FramesUntil([&] { return BotAirplanes().size() == 2; }));
  Frames(60);
  EXPECT_EQ(BotAirplanes().size(), 2u);
  EXPECT_EQ(Airplanes().size(), 3u);
  EXPECT_EQ(MultiplayerPlayer::instance.get(), me.get());
  // The watcher sees them as players' airplanes that move.
  std::map<int32_t, std::set<std::pair<float, float>>> places;
  for (MultiplayerPlayer* bot : BotAirplanes()) places[bot->viewNumber()];
  EXPECT_TRUE(FramesUntil([&] {
    for (const auto& p : watcher.All<wire::Positions>()) {
      for (const auto& e : p.entries) {
        if (places.count(e.view)) places[e.view].insert({e.position.x, e.position.y});
      }
    }
    return places.size() == 2 && std::all_of(places.begin(), places.end(), [](const auto& v) { return v.second.size() > 5; });
  }));
}

// A bot's death credits its killer and shows nothing on the person's screen; its brain brings
// it back after a pause. A bot's kill is its own score, which the room sees.
TEST_F(BotSquadTest, ABotDiesCreditsItsKillerComesBackAndScoresForItself) {
  ASSERT_NO_FATAL_FAILURE(EnterTheMatch());
  ASSERT_TRUE(Joins(watcher));
  ASSERT_TRUE(FramesUntil([&] { return BotAirplanes().size() == 2; }));
  Ref<MultiplayerPlayer> bot = BotAirplanes().front();
  int32_t botNumber = bot->view->ownerNumber;
  int myScore = me->score, botScore = bot->score;

  bot->TakeDamage(me->viewNumber(), bot->viewNumber(), 1000.0f);
  Frames(2);
  EXPECT_TRUE(bot->dead);
  EXPECT_FALSE(bot->collider->enabled());
  EXPECT_EQ(me->score, myScore + botScore + 5);
  EXPECT_EQ(me->kills, 1);
  EXPECT_FALSE(me->gameOverScreen->activeInHierarchy()) << "the bot's death is not the player's";
  EXPECT_EQ(MultiplayerPlayer::instance.get(), me.get());
  ASSERT_TRUE(FramesUntil([&] { return !bot->dead && bot->collider->enabled(); }, 8.0));

  myScore = me->score;
  botScore = bot->score;
  watcher.Clear();
  me->TakeDamage(bot->viewNumber(), me->viewNumber(), 1000.0f);
  ASSERT_TRUE(FramesUntil([&] {
    for (const auto& s : watcher.All<wire::PlayerScore>()) {
      if (s.number == botNumber && s.score == botScore + myScore + 5) return true;
    }
    return false;
  }));
  EXPECT_EQ(bot->kills, 1);
  EXPECT_TRUE(me->dead);
  EXPECT_TRUE(me->gameOverScreen->activeInHierarchy());
}

// A person who plays again is not shot down before finding the pointer: the bots leave a
// fresh life alone for a moment, then fight it as before.
TEST_F(BotSquadTest, APlayerBackInTheFightIsLeftAloneForAMoment) {
  service->SetNickname("Eve");
  service->Connect();
  ASSERT_TRUE(FramesUntil([&] { return service->isConnected(); }));
  RoomOptions options;
  options.botFill = 2;
  ASSERT_TRUE(service->CreateRoom("Room 1", options));
  ASSERT_TRUE(FramesUntil([&] { return MultiplayerPlayer::instance && BotAirplanes().size() == 1; }));
  me = MultiplayerPlayer::instance;
  auto* brain = BotAirplanes().front()->GetComponent<BotBrain>();
  ASSERT_TRUE(brain);
  brain->sightRange = 1000.0f;  // wherever the arena puts the two of them
  ASSERT_TRUE(FramesUntil([&] { return brain->target() == me.get(); }));

  me->TakeDamage(BotAirplanes().front()->viewNumber(), me->viewNumber(), 1000.0f);
  Frames(60);
  me->Restart();
  const int graceFrames = static_cast<int>(brain->spawnGraceSeconds * 60.0f);
  for (int i = 0; i < graceFrames - 6; ++i) {
    Frame();
    ASSERT_NE(brain->target(), me.get()) << "targeted " << i << " frames into the new life";
  }
  EXPECT_TRUE(FramesUntil([&] { return brain->target() == me.get(); }, 3.0)) << "the grace never ended";
}

// One who has just joined gets the same moment, even right on a bot's nose.
TEST_F(BotSquadTest, APlayerWhoHasJustJoinedIsLeftAloneForAMoment) {
  service->SetNickname("Eve");
  service->Connect();
  ASSERT_TRUE(FramesUntil([&] { return service->isConnected(); }));
  RoomOptions options;
  options.botFill = 3;
  ASSERT_TRUE(service->CreateRoom("Room 1", options));
  ASSERT_TRUE(FramesUntil([&] { return MultiplayerPlayer::instance && BotAirplanes().size() == 2; }));
  me = MultiplayerPlayer::instance;
  ASSERT_TRUE(Joins(watcher));
  ASSERT_TRUE(FramesUntil([&] { return BotAirplanes().size() == 1; })) << "a bot made way for the joiner";
  MultiplayerPlayer* bot = BotAirplanes().front();
  auto* brain = bot->GetComponent<BotBrain>();
  ASSERT_TRUE(brain);
  Frames(40);  // the brain has looked round the room before the joiner's airplane comes

  int32_t plane = protocol::FirstViewOf(watcher.net.localNumber());
  ASSERT_TRUE(watcher.net.SendCreate(kPlayerTemplate, plane, 4, bot->transform()->position(), glm::quat(1, 0, 0, 0)));
  ASSERT_TRUE(FramesUntil([&] { return service->FindView(plane) != nullptr; }));
  MultiplayerPlayer* joiner = service->FindView(plane)->GetComponent<MultiplayerPlayer>();
  const int graceFrames = static_cast<int>(brain->spawnGraceSeconds * 60.0f);
  for (int i = 0; i < graceFrames - 6; ++i) {
    Frame();
    ASSERT_NE(brain->target(), joiner) << "targeted " << i << " frames after joining";
  }
}

}  // namespace

namespace {

// This device joins a room whose master (a plain client) flies a bot; the master goes. The
// bot's airplane here becomes this device's to fly, from where it is shown, with no jump.
TEST_F(BotSquadTest, TheNextMasterFliesABotOnFromWhereItIsShown) {
  TestClient master{RoomCatalogue(), "Max"};
  clients.push_back(&master);
  master.net.SetNickname("Max");
  ASSERT_TRUE(master.net.Connect("127.0.0.1", server.port()));
  ASSERT_TRUE(FramesUntil([&] { return master.net.isConnected(); }));
  RoomOptions options;
  options.botFill = 3;
  master.net.CreateRoom("Room 1", options);
  ASSERT_TRUE(FramesUntil([&] { return master.net.inRoom() && master.net.players().size() == 3; }));
  // The oldest bot: the newest gives its seat up when this device comes.
  int32_t bot = master.net.players()[1].number;
  ASSERT_TRUE(master.net.FindPlayer(bot)->bot);
  int32_t plane = protocol::FirstViewOf(bot);
  // The player template's views: the airplane, its muzzle, shield and heal effect.
  ASSERT_TRUE(master.net.SendCreate(kPlayerTemplate, plane, 4, glm::vec3(-4, 3, 0), glm::quat(1, 0, 0, 0)));

  service->SetNickname("Eve");
  service->Connect();
  ASSERT_TRUE(FramesUntil([&] { return service->isConnected(); }));
  service->JoinRandomRoom();
  ASSERT_TRUE(FramesUntil([&] { return MultiplayerPlayer::instance && service->FindView(plane); }));
  Ref<MultiplayerPlayer> copy = service->FindView(plane)->GetComponent<MultiplayerPlayer>();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(copy->isBot());
  EXPECT_FALSE(copy->isMine());
  // The master flies it along for a while.
  for (int i = 0; i < 40; ++i) {
    wire::PositionEntry e;
    e.view = plane;
    e.position = glm::vec3(-4.0f + 0.1f * static_cast<float>(i), 3.0f, 0.0f);
    e.hasStamp = true;
    e.stamp = static_cast<uint16_t>(i * 50);
    master.net.SendPosition(e);
    FramesUntil([] { return false; }, 0.05);
  }
  glm::vec3 shown = copy->transform()->position();
  EXPECT_GT(shown.x, -3.0f) << "the copy followed the master";
  EXPECT_EQ(BotAirplanes().size(), 1u) << "a bot with an airplane gets no second one";

  master.net.LeaveRoom();
  ASSERT_TRUE(FramesUntil([&] { return service->isMasterClient(); }));
  Frame();
  EXPECT_TRUE(copy->isMine());
  EXPECT_NE(copy->GetComponent<BotBrain>(), nullptr);
  EXPECT_LT(glm::length(copy->transform()->position() - shown), 0.3f) << "taken over where it was shown";
  EXPECT_FALSE(MultiplayerPlayer::instance->isBot());
  // It flies on, and the seat the master left gets a bot of its own airplane from here.
  ASSERT_TRUE(FramesUntil([&] { return glm::length(copy->transform()->position() - shown) > 1.0f; }));
  ASSERT_TRUE(FramesUntil([&] { return Squad()->flying() == 2 && BotAirplanes().size() == 2; }));
}

}  // namespace
