// Pickups in the room: the game's own FFA scene and service against a room server on a
// loopback port, with a plain client playing the other device and its airplane. Whoever's
// screen sees the contact, only the master's copy rewards, once, and removes the pickup for
// everyone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Spawner.h"
#include "online/MultiplayerPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/net/wire/Protocol.h"
#include "shared/RoomCatalogue.h"
#include "ArenaTest.h"

namespace {

constexpr glm::quat kNoRotation(1.0f, 0.0f, 0.0f, 0.0f);

class OnlinePickups : public ArenaTest {
 protected:
  OnlinePickups() : ArenaTest(100.0) { clients = {&other}; }

  // This device joins `other`'s room (or opens one for it to join) and holds its airplane
  // still; the scene's own spawner is stopped so that only the test's pickups are there.
  void Enter(bool otherFirst) {
    other.net.SetNickname("Ann");
    ASSERT_TRUE(other.net.Connect("127.0.0.1", server.port()));
    ASSERT_TRUE(FramesUntil([&] { return other.net.isConnected(); }));
    if (otherFirst) {
      other.net.CreateRoom("Room 1", {});
      ASSERT_TRUE(FramesUntil([&] { return other.net.inRoom(); }));
    }
    service->SetNickname("Eve");
    service->Connect();
    ASSERT_TRUE(FramesUntil([&] { return service->isConnected(); }));
    service->JoinRandomRoom();
    if (!otherFirst) {
      ASSERT_TRUE(FramesUntil([&] { return service->client().state() == NetClient::State::AtMaster || service->inRoom(); }));
      if (!service->inRoom()) service->CreateRoom("Room 1", {});
    }
    ASSERT_TRUE(FramesUntil([&] { return MultiplayerPlayer::instance != nullptr; }));
    if (!otherFirst) {
      other.net.JoinRandomRoom();
      ASSERT_TRUE(FramesUntil([&] { return other.net.inRoom(); }));
    }
    me = MultiplayerPlayer::instance;
    me->canMove = false;
    if (GameObject* spawner = GameObject::Find("Spawner")) spawner->GetComponent<Spawner>()->SetEnabled(false);
    at = me->transform()->position();
  }
  // The other device's airplane, created over the network where this device's is.
  int32_t OtherAirplane() {
    int32_t view = protocol::FirstViewOf(other.net.localNumber());
    EXPECT_TRUE(other.net.SendCreate(kPlayerTemplate, view, 4, at, kNoRotation));
    EXPECT_TRUE(FramesUntil([&] { return service->FindView(view) != nullptr; }));
    return view;
  }

  TestClient other{RoomCatalogue(), "Ann"};
  Ref<MultiplayerPlayer> me;
  glm::vec3 at{0.0f};
};

// This device's airplane sits on a pickup the other device (the master) placed: the bar
// fills and the pickup leaves this screen, but nothing is sent; the master decides.
TEST_F(OnlinePickups, ADeviceThatIsNotTheMasterSendsNothingForItsOwnContact) {
  Enter(true);
  ASSERT_FALSE(service->isMasterClient());
  // A call sent here runs on this device's own copy at once, before the server could refuse
  // it as not the master's.
  int rewarded = 0;
  me->view->On("PowerupInner", me.get(), {NetType::Int, NetType::Float}, [&](const auto&) { ++rewarded; });
  me->view->On("Pickup", me.get(), {NetType::Int}, [&](const auto&) { ++rewarded; });
  for (const char* name : {kHealthPickupTemplate, kParachuterTemplate}) {
    SCOPED_TRACE(name);
    int32_t pickup = protocol::FirstViewOf(other.net.localNumber()) + (name == kParachuterTemplate ? 11 : 10);
    ASSERT_TRUE(other.net.SendCreate(name, pickup, 1, at, kNoRotation));
    ASSERT_TRUE(FramesUntil([&] { return service->FindView(pickup) != nullptr; }));
    Frames(150);
    ASSERT_NE(service->FindView(pickup), nullptr) << "only the master removes it";
    GameObject* copy = service->FindView(pickup)->gameObject();
    for (Transform* child : copy->transform()->children()) EXPECT_FALSE(child->gameObject()->activeSelf());
  }
  EXPECT_EQ(rewarded, 0);
  EXPECT_TRUE(Calls(other, "PowerupInner").empty());
  EXPECT_TRUE(Calls(other, "Pickup").empty());
}

// Two airplanes on one pickup: the master's copy gives it to one of them with one message,
// and it is gone here and on the other device.
TEST_F(OnlinePickups, OnTheMastersScreenTwoAirplanesOnOnePickupTakeItOnceAndItGoesEverywhere) {
  Enter(false);
  ASSERT_TRUE(service->isMasterClient());
  int32_t theirs = OtherAirplane();
  struct Case {
    const char* name;
    const char* message;
    std::vector<NetValue> arguments;  // after the airplane's view, for the rescue
  };
  const Case cases[] = {
      {kShieldPickupTemplate, "PowerupInner", {int32_t{2}}},
      {kParachuterTemplate, "Pickup", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    size_t before = Calls(other, c.message).size();
    int destroyedBefore = other.Count<wire::ObjectDestroyed>();
    GameObject* copy = service->Instantiate(c.name, at, kNoRotation);
    ASSERT_NE(copy, nullptr);
    int32_t pickup = copy->GetComponent<NetworkView>()->viewNumber;
    ASSERT_TRUE(FramesUntil([&] { return other.Count<wire::ObjectDestroyed>() > destroyedBefore; }));
    Frames(60);
    auto sent = Calls(other, c.message);
    ASSERT_EQ(sent.size(), before + 1);
    const wire::CallRelay& call = sent.back();
    EXPECT_TRUE(call.view == me->viewNumber() || call.view == theirs) << call.view;
    if (c.arguments.empty()) EXPECT_EQ(std::get<int32_t>(call.args[0]), call.view);
    else EXPECT_EQ(call.args[0], c.arguments[0]);
    EXPECT_EQ(other.Count<wire::ObjectDestroyed>(), destroyedBefore + 1);
    EXPECT_EQ(other.All<wire::ObjectDestroyed>().back().view, pickup);
    EXPECT_EQ(service->FindView(pickup), nullptr);
  }
}

}  // namespace
