// The menu's online half against a real skyfray-server process: the status and Play button
// follow the connection and the name, Play puts the player in a room and loads the arena
// through the service, a taken or refused room leaves Play working, a drop reconnects, and a
// second match after returning to the menu works.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "content/data/GameData.h"
#include "content/game/GameScene.h"
#include "content/game/GameTemplates.h"
#include "content/menu/MenuScene.h"
#include "core/Bootstrapper.h"
#include "frontend/Menu.h"
#include "frontend/objectInSlider.h"
#include "integration/ServerProcess.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Random.h"
#include "platform/ads/SimulatedAdService.h"
#include "platform/net/client/NetworkService.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shared/Product.h"
#include "shared/RoomCatalogue.h"

namespace {

NetClient::Identity GameIdentity() { return {std::string(Product::kId), std::string(Product::kVersion)}; }

// Another player's copy, reduced to its connection.
struct OtherPlayer {
  explicit OtherPlayer(const std::string& nickname) : net(RoomCatalogue(), GameIdentity()) {
    net.SetNickname(nickname);
  }
  NetClient net;
  void Pump() {
    net.Pump();
    NetEvent e;
    while (net.PollEvent(e)) {
    }
  }
};

// One copy of the game with the real menu scene and a stand-in arena named like the real one;
// its service talks to `server` (or, with `embeddedPort`, uses the embedded default there).
class MenuOnline {
 public:
  explicit MenuOnline(uint16_t port, bool embeddedPort = false) {
    Settings::UseInMemory();
    Settings::SetString("FirstPlayed", "Ugh");
    NetworkSettings settings;
    if (embeddedPort) settings.defaultPort = port;
    else settings.server = "127.0.0.1:" + std::to_string(port);
    settings.appId = Product::kId;
    settings.appVersion = Product::kVersion;
    service = InstallNetworking(engine, RoomCatalogue(), settings);
    ads = SimulatedAdService::Install(engine, {});
    RegisterBootstrapperTemplate(engine);
    RegisterMenuScene(engine, GameData::Load().shop);
    engine.RegisterScene(kGameSceneName, [] {});
    engine.RegisterScene(Menu::kOnlineScene, [] { GameObject::Create("Stand-in Arena"); });
  }

  Menu& OpenMenu() {
    engine.LoadSceneNow(Menu::kMenuScene);
    Frame();
    Menu& menu = *Menu::instance;
    menu.selectWorldX = -menu.ffa->transform()->localPosition().x;
    return menu;
  }

  void Frame() {
    runner.Step();
    for (OtherPlayer* o : others) o->Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  bool FramesUntil(const std::function<bool()>& done, double seconds = 10.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      Frame();
      if (done()) return true;
    }
    return done();
  }
  void FramesFor(double seconds) {
    FramesUntil([] { return false; }, seconds);
  }

  bool Online(Menu& menu) {
    return menu.ffa->selected && menu.chooseWorldText->text == "FFA - Online" && menu.playButton->interactable;
  }
  bool InArena() { return engine.activeSceneName() == Menu::kOnlineScene && service->inRoom(); }
  // The menu's way into a match: a name, then Play.
  bool PlayOnline(Menu& menu, const std::string& name) {
    menu.enterName->SetText(name);
    if (!FramesUntil([&] { return Online(menu); })) return false;
    menu.playButton->onClick.Invoke();
    return FramesUntil([&] { return InArena(); });
  }
  // What leaving a match does: out of the room, then a plain load of the menu.
  void LeaveMatch() {
    service->LeaveRoom();
    engine.LoadSceneNow(Menu::kMenuScene);
  }

  bool Meet(OtherPlayer& other) {
    if (!other.net.isConnected() && !other.net.Connect("127.0.0.1", port())) return false;
    if (!FramesUntil([&] { return other.net.isConnected(); })) return false;
    other.net.JoinRandomRoom();
    return FramesUntil([&] { return other.net.inRoom(); });
  }
  uint16_t port() const { return service->client().serverPort(); }

  Engine engine;
  HeadlessRunner runner{engine};
  NetworkService* service = nullptr;
  SimulatedAdService* ads = nullptr;
  std::vector<OtherPlayer*> others;
};

TEST(MenuOnline, TheStatusAndPlayFollowTheConnectionAndTheNamesLength) {
  ServerProcess server;
  ASSERT_NE(server.port(), 0) << server.firstLine();
  MenuOnline game(server.port());
  Menu& menu = game.OpenMenu();
  menu.enterName->characterLimit = 0;  // the menu's own guard, not the field's cut
  ASSERT_TRUE(game.FramesUntil([&] { return menu.chooseWorldText->text == "FFA - Online"; }));
  EXPECT_TRUE(menu.canPlayFFA);
  EXPECT_TRUE(menu.enterName->gameObject()->activeSelf());

  struct Case {
    const char* name;
    bool playable;
  };
  const Case cases[] = {
      {"", false},
      {"A", true},
      {"Fourteen chars", true},
      {"Fifteen chars!!", false},
      // Fourteen characters of two bytes each: counted as characters, not bytes.
      {"\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("name \"") + c.name + "\"");
    menu.enterName->SetText(c.name);
    game.Frame();
    EXPECT_EQ(menu.playButton->interactable, c.playable);
    EXPECT_EQ(menu.playerName, c.name);
    EXPECT_EQ(menu.chooseWorldText->text, "FFA - Online");
  }
  EXPECT_EQ(game.service->nickname(), "\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85\xc3\x85"
                                      "\xc3\x85\xc3\x85\xc3\x85\xc3\x85");

  // A visit to a run and back finds the connection up without a new report.
  game.engine.LoadSceneNow(kGameSceneName);
  game.Frame();
  Menu& again = game.OpenMenu();
  ASSERT_TRUE(game.FramesUntil([&] { return again.ffa->selected; }));
  game.Frame();
  EXPECT_TRUE(again.canPlayFFA);
  EXPECT_EQ(again.chooseWorldText->text, "FFA - Online");
}

TEST(MenuOnline, ASecondMatchAfterReturningToTheMenuWorks) {
  ServerProcess server;
  ASSERT_NE(server.port(), 0) << server.firstLine();
  MenuOnline game(server.port());
  OtherPlayer other("Bea");
  game.others.push_back(&other);

  for (int match = 1; match <= 2; ++match) {
    SCOPED_TRACE("match " + std::to_string(match));
    Menu& menu = game.OpenMenu();
    EXPECT_FALSE(menu.isJoining);
    // Back from a match the name is still there; the first time it is typed.
    if (match == 2) {
      EXPECT_EQ(menu.enterName->text(), "Ace");
    }
    ASSERT_TRUE(game.FramesUntil([&] { return game.ads->bannerVisible(); }));
    ASSERT_TRUE(game.PlayOnline(menu, "Ace"));
    EXPECT_FALSE(game.ads->bannerVisible());
    EXPECT_EQ(Bootstrapper::instance->chosenWorld, "FFA");
    const std::string room = game.service->client().roomName();
    EXPECT_EQ(room.rfind("Room ", 0), 0u) << room;
    EXPECT_EQ(game.service->client().maxPlayers(), 20);

    // Visible and open: another player's random join lands in the same room.
    ASSERT_TRUE(game.Meet(other));
    EXPECT_EQ(other.net.roomName(), room);
    // The two people; the room's bots (the menu's default fill) come and go beside them.
    ASSERT_TRUE(game.FramesUntil([&] {
      auto players = game.service->players();
      return std::count_if(players.begin(), players.end(), [](const NetPlayer& p) { return !p.isBot; }) == 2;
    }));
    bool seesAce = false;
    for (const auto& p : other.net.players()) seesAce = seesAce || p.nickname == "Ace";
    EXPECT_TRUE(seesAce);

    other.net.LeaveRoom();
    game.LeaveMatch();
    ASSERT_TRUE(game.FramesUntil([&] { return other.net.state() == NetClient::State::AtMaster; }));
  }
}

TEST(MenuOnline, ATakenRoomNameIsDrawnAgain) {
  ServerProcess server;
  ASSERT_NE(server.port(), 0) << server.firstLine();
  MenuOnline game(server.port());
  Menu& menu = game.OpenMenu();
  menu.enterName->SetText("Ace");
  ASSERT_TRUE(game.FramesUntil([&] { return game.Online(menu); }));

  // The names the menu draws first are held by rooms no random join finds. Clicks may draw
  // from the generator too, so the first few names of the sequence are all taken.
  Random::InitState(1234);
  std::vector<std::string> drawn;
  for (int i = 0; i < 6; ++i) drawn.push_back("Room " + std::to_string(Random::Range(0, 10000)));
  std::vector<std::unique_ptr<OtherPlayer>> squatters;
  RoomOptions hidden;
  hidden.visible = false;
  for (int i = 0; i < 3; ++i) {
    squatters.push_back(std::make_unique<OtherPlayer>("Sam"));
    OtherPlayer& squatter = *squatters.back();
    game.others.push_back(&squatter);
    ASSERT_TRUE(squatter.net.Connect("127.0.0.1", game.port()));
    ASSERT_TRUE(game.FramesUntil([&] { return squatter.net.isConnected(); }));
    squatter.net.CreateRoom(drawn[i], hidden);
    ASSERT_TRUE(game.FramesUntil([&] { return squatter.net.inRoom(); }));
  }

  Random::InitState(1234);
  menu.playButton->onClick.Invoke();
  ASSERT_TRUE(game.FramesUntil([&] { return game.InArena(); }));
  const std::string room = game.service->client().roomName();
  EXPECT_NE(std::find(drawn.begin() + 3, drawn.end(), room), drawn.end()) << room;
}

TEST(MenuOnline, ARoomThatCannotBeMadeLeavesPlayWorking) {
  // One room's worth of seats, all held by a room no random join finds.
  ServerProcess server({"--max-rooms", "1"});
  ASSERT_NE(server.port(), 0) << server.firstLine();
  MenuOnline game(server.port());
  OtherPlayer squatter("Sam");
  game.others.push_back(&squatter);
  Menu& menu = game.OpenMenu();
  menu.enterName->SetText("Ace");
  ASSERT_TRUE(game.FramesUntil([&] { return game.Online(menu); }));
  ASSERT_TRUE(squatter.net.Connect("127.0.0.1", game.port()));
  ASSERT_TRUE(game.FramesUntil([&] { return squatter.net.isConnected(); }));
  RoomOptions hidden;
  hidden.visible = false;
  squatter.net.CreateRoom("Hidden", hidden);
  ASSERT_TRUE(game.FramesUntil([&] { return squatter.net.inRoom(); }));

  menu.playButton->onClick.Invoke();
  EXPECT_TRUE(menu.isJoining);
  ASSERT_TRUE(game.FramesUntil([&] { return !menu.isJoining; }));
  game.FramesFor(0.3);
  EXPECT_FALSE(game.service->inRoom());
  EXPECT_EQ(game.engine.activeSceneName(), Menu::kMenuScene);
  EXPECT_TRUE(game.Online(menu));

  // Once the seats are free, the same menu gets in.
  squatter.net.LeaveRoom();
  ASSERT_TRUE(game.FramesUntil([&] { return squatter.net.state() == NetClient::State::AtMaster; }));
  menu.playButton->onClick.Invoke();
  EXPECT_TRUE(game.FramesUntil([&] { return game.InArena(); }));
}

TEST(MenuOnline, ADropWhileJoiningClearsTheJoinAndTheMenuReconnects) {
  // The embedded default on the port of a server that is already there: the menu joins it,
  // and once it is gone the reconnect hosts a server of its own, as a player's copy does when
  // the copy that hosted quits.
  auto server = std::make_unique<ServerProcess>();
  ASSERT_NE(server->port(), 0) << server->firstLine();
  MenuOnline game(server->port(), true);
  Menu& menu = game.OpenMenu();
  menu.enterName->SetText("Ace");
  ASSERT_TRUE(game.FramesUntil([&] { return game.Online(menu); }));
  ASSERT_FALSE(game.service->hostsServer());

  menu.playButton->onClick.Invoke();
  ASSERT_TRUE(menu.isJoining);
  server->Kill();
  ASSERT_TRUE(game.FramesUntil([&] { return !game.service->isConnected(); }, 20.0));
  game.Frame();
  EXPECT_FALSE(menu.isJoining);
  EXPECT_FALSE(menu.canPlayFFA);
  EXPECT_EQ(menu.chooseWorldText->text, "Connecting");
  EXPECT_FALSE(menu.playButton->interactable);

  ASSERT_TRUE(game.FramesUntil([&] { return game.Online(menu); }));
  EXPECT_TRUE(game.service->hostsServer());
  menu.playButton->onClick.Invoke();
  EXPECT_TRUE(game.FramesUntil([&] { return game.InArena(); }));
}

}  // namespace
