// The exact wire form of the calls the online airplane sends, as another device in the room
// receives them: the game's own FFA scene and service against a room server on a loopback
// port, watched by a plain client in the same room and by one that joins later.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "content/Content.h"
#include "online/MultiplayerPlayer.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/engine/Camera.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/net/server/ServerThread.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"
#include "shared/RoomCatalogue.h"
#include "ArenaTest.h"
#include "support/EngineTest.h"
#include "support/NetTestRig.h"

namespace {

std::string Types(const std::vector<NetValue>& args) {
  std::string out;
  for (const NetValue& v : args) out += std::string(out.empty() ? "" : " ") + std::string(TypeName(TypeOf(v)));
  return out;
}

class OnlineCalls : public ArenaTest {
 protected:
  OnlineCalls() : ArenaTest(100.0) {
    clients = {&watcher, &late};
    Settings::SetString("Skin", "Viking");
    Settings::SetString("EquippedGun", "Pistol");
  }

  TestClient watcher{RoomCatalogue(), "Watcher"};
  TestClient late{RoomCatalogue(), "Late"};
};

TEST_F(OnlineCalls, EachCallGoesToItsViewWithItsArgumentsInOrderAndOnlyTheStateOnesAreKept) {
  watcher.net.SetNickname("Watcher");
  ASSERT_TRUE(watcher.net.Connect("127.0.0.1", server.port()));
  ASSERT_TRUE(FramesUntil([&] { return watcher.net.isConnected(); }));
  watcher.net.CreateRoom("Room 1", {});
  ASSERT_TRUE(FramesUntil([&] { return watcher.net.inRoom(); }));

  service->SetNickname("Eve");
  service->Connect();
  ASSERT_TRUE(FramesUntil([&] { return service->isConnected(); }));
  service->JoinRandomRoom();
  ASSERT_TRUE(FramesUntil([&] { return service->inRoom(); }));
  // The menu on screen takes the joined room into the arena, as a player's join does.
  ASSERT_TRUE(FramesUntil([&] { return MultiplayerPlayer::instance && !Calls(watcher, "Message").empty(); }));
  Ref<MultiplayerPlayer> me = MultiplayerPlayer::instance;
  int32_t player = me->viewNumber();
  int32_t muzzle = me->firePointView->viewNumber;
  float damage = me->bulletDamage;

  // One pistol shot, aimed to the right of the airplane.
  glm::vec3 screen = me->mainCam->WorldToScreenPoint(me->transform()->position() + glm::vec3(4.0f, 0.0f, 0.0f));
  input().MoveTo(glm::vec2(screen.x, screen.y));
  input().Press();
  ASSERT_TRUE(FramesUntil([&] { return !Calls(watcher, "MuzzleFlash").empty(); }));
  input().Release();
  Frame();
  EXPECT_TRUE(me) << "the airplane is still in the match";

  auto created = watcher.All<wire::ObjectCreated>();
  int32_t bullet = 0;
  for (const auto& c : created)
    if (RoomCatalogue().templates.at(c.templateIndex).name == kPistolBulletTemplate) bullet = c.firstView;
  ASSERT_NE(bullet, 0);

  struct Expected {
    const char* method;
    int32_t view;
    std::string types;
    bool kept;  // replayed to a player who joins later
  };
  const std::vector<Expected> table = {
      {"SwitchSkin", player, "string", true},
      {"Message", kKillfeedView, "string", true},
      {"PlayNetworkedSound", kAudioManagerView, "string float float int float float bool", false},
      {"SetOwner", bullet, "int float", true},
      {"MuzzleFlash", player, "int", false},
  };
  ASSERT_TRUE(Joins(late));
  FramesUntil([&] { return !Calls(late, "SetOwner").empty(); }, 2.0);
  for (const Expected& e : table) {
    auto sent = Calls(watcher, e.method);
    ASSERT_FALSE(sent.empty()) << e.method;
    EXPECT_EQ(sent.front().view, e.view) << e.method;
    EXPECT_EQ(Types(sent.front().args), e.types) << e.method;
    EXPECT_EQ(Calls(late, e.method).empty(), !e.kept) << e.method;
  }

  // The values that ride in them.
  EXPECT_EQ(std::get<std::string>(Calls(watcher, "SwitchSkin").front().args[0]), "Viking");
  EXPECT_EQ(std::get<std::string>(Calls(watcher, "Message").front().args[0]), "Eve joined");
  const std::vector<NetValue> sound = Calls(watcher, "PlayNetworkedSound").front().args;
  EXPECT_EQ(std::get<std::string>(sound[0]), "PistolShot");
  EXPECT_EQ(std::get<int32_t>(sound[3]), player);
  EXPECT_FALSE(std::get<bool>(sound[6]));
  const std::vector<NetValue> owner = Calls(watcher, "SetOwner").front().args;
  EXPECT_EQ(std::get<int32_t>(owner[0]), player);
  EXPECT_FLOAT_EQ(std::get<float>(owner[1]), damage);
  EXPECT_EQ(std::get<int32_t>(Calls(watcher, "MuzzleFlash").front().args[0]), muzzle);

  // A shot's sound comes before its bullet's owner, and the flash after both.
  std::vector<std::string> order;
  for (const auto& call : watcher.All<wire::CallRelay>()) {
    const std::string& name = MethodName(call);
    if (name == "PlayNetworkedSound" || name == "SetOwner" || name == "MuzzleFlash") order.push_back(name);
  }
  ASSERT_GE(order.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3),
            (std::vector<std::string>{"PlayNetworkedSound", "SetOwner", "MuzzleFlash"}));
}

}  // namespace
