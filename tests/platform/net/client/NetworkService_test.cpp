/*
 * Runs an engine with its NetworkService beside plain test clients in one room and checks what
 * each side sees of creations, calls, removals and changes of master. Messages move while the rig
 * runs frames, so a test acts, runs frames until the effect shows, and then compares. View numbers
 * come from the player number, which follows the order of joining: whoever creates the room is
 * player 1 and the next to enter is player 2. The last two tests cover whether the service hosts a
 * server itself or joins one already on the port.
 */
#include <gtest/gtest.h>

#include "ServiceRig.h"
#include "platform/net/wire/Protocol.h"

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Turns each callback into a line of text in the order heard, so one comparison of the list
// catches a missing, extra or misplaced callback.
class RecordingListener : public NetworkListener {
 public:
  std::vector<std::string> heard;
  void OnConnectedToMaster() override { heard.push_back("connected"); }
  void OnJoinRandomFailed(int, const std::string&) override { heard.push_back("join random failed"); }
  void OnJoinedRoom() override { heard.push_back("joined"); }
  void OnLeftRoom() override { heard.push_back("left"); }
  void OnPlayerEnteredRoom(const NetPlayer& p) override { heard.push_back("entered " + p.nickname); }
  void OnPlayerLeftRoom(const NetPlayer& p) override { heard.push_back("left " + p.nickname); }
  void OnMasterClientSwitched(const NetPlayer& p) override {
    heard.push_back("master " + p.nickname + (p.isLocal ? " (me)" : ""));
  }
};

// Returns null both when the view is unknown and when its object has no Probe, so tests can poll
// it until a copy appears.
Probe* ProbeOf(NetworkService& s, int32_t view) {
  NetworkView* v = s.FindView(view);
  return v ? v->GetComponent<Probe>() : nullptr;
}

TEST(NetworkService, NetworkCreateNumbersTheTreeDepthFirstBeforeAwakeOnEveryDevice) {
  ServiceRig rig;
  TestClient& bob = rig.AddClient("Bob");
  ASSERT_TRUE(rig.OtherCreates(bob, "Room 1"));
  ASSERT_TRUE(rig.EngineEnters("Eve"));
  // Bob created the room and is player 1, so Eve's numbers start at the block of player 2.
  int32_t eveBase = protocol::FirstViewOf(2);

  GameObject* mine = rig.service->Instantiate("Pair", glm::vec3(1, 2, 0), kIdentity);
  ASSERT_NE(mine, nullptr);
  Probe* probe = mine->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  // The entries were recorded while the object woke, so the checks below fail if numbers or owners
  // are filled in only after Awake.
  ASSERT_EQ(probe->atAwake.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(probe->atAwake[i].number, eveBase + i);
    EXPECT_EQ(probe->atAwake[i].owner, 2);
    EXPECT_EQ(probe->atAwake[i].nickname, "Eve");
    EXPECT_TRUE(probe->atAwake[i].mine);
  }
  // The inactive child has not woken, but its number is known.
  EXPECT_NE(rig.service->FindView(eveBase + 3), nullptr);
  ASSERT_TRUE(rig.FramesUntil([&] { return bob.Count<wire::ObjectCreated>() == 1; }));
  EXPECT_EQ(bob.All<wire::ObjectCreated>()[0].viewCount, 4);
  EXPECT_EQ(bob.All<wire::ObjectCreated>()[0].position, glm::vec3(1, 2, 0));

  // Bob's creation arrives with Bob's numbers, owner and nickname set before Awake.
  int32_t bobBase = protocol::FirstViewOf(1);
  ASSERT_TRUE(bob.net.SendCreate("Pair", bobBase, 4, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(rig.FramesUntil([&] { return ProbeOf(*rig.service, bobBase) != nullptr; }));
  Probe* copy = ProbeOf(*rig.service, bobBase);
  ASSERT_EQ(copy->atAwake.size(), 4u);
  // Entry 0 and entry 3 are the two ends of the block, so this shows that Bob's numbering reached
  // the whole tree and not just its root.
  EXPECT_EQ(copy->atAwake[3].number, bobBase + 3);
  EXPECT_EQ(copy->atAwake[0].owner, 1);
  EXPECT_EQ(copy->atAwake[0].nickname, "Bob");
  EXPECT_FALSE(copy->atAwake[0].mine);
}

TEST(NetworkService, ACallToAllRunsOnTheSendersCopyBeforeTheSendReturns) {
  ServiceRig rig;
  TestClient& bob = rig.AddClient("Bob");
  ASSERT_TRUE(rig.OtherCreates(bob, "Room 1"));
  ASSERT_TRUE(rig.EngineEnters());
  GameObject* plane = rig.service->Instantiate("Plane", glm::vec3(0.0f), kIdentity);
  auto* view = plane->GetComponent<NetworkView>();
  ASSERT_TRUE(view->RPC("Ping", CallTarget::All, 7));
  // No frame has run since the call, so the ping can only have been delivered inside RPC itself,
  // not by a message coming back from the server.
  EXPECT_EQ(plane->GetComponent<Probe>()->pings, std::vector<int32_t>{7});
  ASSERT_TRUE(rig.FramesUntil([&] { return bob.Count<wire::CallRelay>() == 1; }));
  EXPECT_EQ(std::get<int32_t>(bob.All<wire::CallRelay>()[0].args[0]), 7);

  // A call that does not fit the catalogue runs nowhere.
  EXPECT_FALSE(view->RPC("Ping", CallTarget::All, 1.5f));
  EXPECT_FALSE(view->RPC("Ping", CallTarget::AllBuffered, 1));
  EXPECT_FALSE(view->RPC("Nope", CallTarget::All));
  EXPECT_EQ(plane->GetComponent<Probe>()->pings.size(), 1u);

  // Bob's call reaches the engine's copy.
  view->RPC("Mark", CallTarget::AllBuffered, "from Eve");
  // View 43 belongs to neither player's creations here; a call to it ends up in the LineLog of the
  // Killfeed object.
  ASSERT_TRUE(bob.net.SendCall(43, "Line", CallTarget::AllBuffered, {std::string("Bob says hi")}));
  GameObject* feed = rig.engine.Find("Killfeed");
  ASSERT_TRUE(rig.FramesUntil([&] { return !feed->GetComponent<LineLog>()->lines.empty(); }));
  EXPECT_EQ(feed->GetComponent<LineLog>()->lines[0], "Bob says hi");
}

TEST(NetworkService, RoomMessagesWaitForTheSceneLoadedThroughTheService) {
  ServiceRig rig;
  TestClient& bob = rig.AddClient("Bob");
  ASSERT_TRUE(rig.OtherCreates(bob, "Room 1"));
  int32_t bobPlane = protocol::FirstViewOf(1);
  ASSERT_TRUE(bob.net.SendCreate("Plane", bobPlane, 1, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(bob.net.SendCall(bobPlane, "Mark", CallTarget::AllBuffered, {std::string("red")}));
  ASSERT_TRUE(bob.net.SendCall(43, "Line", CallTarget::AllBuffered, {std::string("Bob joined")}));
  // Gives Bob's messages time to reach the server before Eve joins, so that she gets them as a
  // replay and not live.
  rig.FramesFor(0.05);

  rig.service->SetNickname("Eve");
  // Connecting and joining are done step by step here, so the test can stop between entering the
  // room and loading its scene.
  rig.service->Connect();
  ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->isConnected(); }));
  rig.service->JoinRandomRoom();
  ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->inRoom(); }));
  // Joined, still in the menu: the replay is held, nothing was created here.
  rig.FramesFor(0.1);
  EXPECT_EQ(rig.service->FindView(bobPlane), nullptr);

  rig.service->LoadScene("Arena");
  ASSERT_TRUE(rig.FramesUntil([&] { return ProbeOf(*rig.service, bobPlane) != nullptr; }));
  rig.Frame();
  EXPECT_EQ(ProbeOf(*rig.service, bobPlane)->marks, std::vector<std::string>{"red"});
  GameObject* feed = rig.engine.Find("Killfeed");
  // Comparing the whole list also catches a replayed call that runs twice.
  EXPECT_EQ(feed->GetComponent<LineLog>()->lines, std::vector<std::string>{"Bob joined"});
}

TEST(NetworkService, RemovingOurCopyDropsItsBufferAndDestroyReachesEveryone) {
  ServiceRig rig;
  TestClient& bob = rig.AddClient("Bob");
  TestClient& cid = rig.AddClient("Cid");
  ASSERT_TRUE(rig.EngineEnters());
  ASSERT_TRUE(rig.OtherJoins(bob));

  GameObject* bullet = rig.service->Instantiate("Plane", glm::vec3(0.0f), kIdentity);
  // This buffered call belongs to the bullet and has to leave the server's buffer along with it;
  // Cid's call count of 0 below checks that.
  bullet->GetComponent<NetworkView>()->RPC("Mark", CallTarget::AllBuffered, "owner set");
  GameObject* effect = rig.service->Instantiate("Plane", glm::vec3(0.0f), kIdentity);
  GameObject* kept = rig.service->Instantiate("Plane", glm::vec3(0.0f), kIdentity);
  int32_t effectView = effect->GetComponent<NetworkView>()->viewNumber;
  int32_t keptView = kept->GetComponent<NetworkView>()->viewNumber;
  ASSERT_TRUE(rig.FramesUntil([&] { return bob.Count<wire::ObjectCreated>() == 3; }));

  // The two removals differ in reach. The plain Destroy takes away the local object and its
  // buffered messages but sends Bob no ObjectDestroyed, while the service's Destroy tells
  // everyone. That is why Bob hears of one removal, and why Cid, joining later, is sent neither
  // object.
  Destroy(bullet);               // removed here only: Bob's copy stays
  rig.service->Destroy(effect);  // destroyed everywhere
  ASSERT_TRUE(rig.FramesUntil([&] { return bob.Count<wire::ObjectDestroyed>() == 1; }));
  EXPECT_EQ(bob.All<wire::ObjectDestroyed>()[0].view, effectView);

  ASSERT_TRUE(rig.OtherJoins(cid));
  ASSERT_TRUE(rig.FramesUntil([&] { return cid.Count<wire::ObjectCreated>() >= 1; }));
  // The wait above ends at the first creation; these extra frames let a second, unwanted one
  // arrive before the exact count is checked.
  rig.FramesFor(0.1);
  ASSERT_EQ(cid.Count<wire::ObjectCreated>(), 1);
  EXPECT_EQ(cid.All<wire::ObjectCreated>()[0].firstView, keptView);
  EXPECT_EQ(cid.Count<wire::CallRelay>(), 0);
}

TEST(NetworkService, ALeavingPlayersObjectsVanishHereAndListenersHearTheRoom) {
  ServiceRig rig;
  RecordingListener listener;
  // Added before connecting, or the first entry, "connected", would be missed.
  rig.service->AddListener(&listener);
  TestClient& bob = rig.AddClient("Bob");
  TestClient& cid = rig.AddClient("Cid");
  ASSERT_TRUE(rig.OtherCreates(bob, "Room 1"));
  ASSERT_TRUE(rig.EngineEnters("Eve"));
  ASSERT_TRUE(rig.OtherJoins(cid));
  int32_t bobPlane = protocol::FirstViewOf(1);
  ASSERT_TRUE(bob.net.SendCreate("Plane", bobPlane, 1, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->FindView(bobPlane) != nullptr; }));

  bob.net.Disconnect();
  ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->FindView(bobPlane) == nullptr; }));
  ASSERT_TRUE(rig.FramesUntil([&] { return listener.heard.size() >= 5; }));
  // Bob is not heard entering because he was there before Eve, and no failed random join appears
  // because his room was open to her. His leaving is reported before the change of master it
  // causes.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"connected", "joined", "entered Cid", "left Bob",
                                                       "master Eve (me)"}))
      << ::testing::PrintToString(listener.heard);
  EXPECT_TRUE(rig.service->isMasterClient());
}

// The master's pickups outlive it: when it leaves they become the new master's here, on the
// server and for those who join later, and that device can remove them for everyone. Its
// airplane goes as before.
TEST(NetworkService, TheLeavingMastersPickupsPassToTheNewMasterWhoCanRemoveThemForEveryone) {
  ServiceRig rig;
  TestClient& bob = rig.AddClient("Bob");
  TestClient& cid = rig.AddClient("Cid");
  TestClient& dan = rig.AddClient("Dan");
  ASSERT_TRUE(rig.OtherCreates(bob, "Room 1"));
  ASSERT_TRUE(rig.EngineEnters("Eve"));
  ASSERT_TRUE(rig.OtherJoins(cid));
  int32_t bobPlane = protocol::FirstViewOf(1), bobPickup = bobPlane + 1, bobOther = bobPlane + 2;
  ASSERT_TRUE(bob.net.SendCreate("Plane", bobPlane, 1, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(bob.net.SendCreate("Pickup", bobPickup, 1, glm::vec3(1.0f), kIdentity));
  ASSERT_TRUE(bob.net.SendCreate("Pickup", bobOther, 1, glm::vec3(2.0f), kIdentity));
  // Waits for the last of the three creations; the next line relies on the earlier pickup being
  // there as well.
  ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->FindView(bobOther) != nullptr; }));
  EXPECT_FALSE(rig.service->FindView(bobPickup)->isMine());

  bob.net.Disconnect();
  ASSERT_TRUE(rig.FramesUntil([&] { return rig.service->isMasterClient(); }));
  rig.FramesFor(0.1);
  EXPECT_EQ(rig.service->FindView(bobPlane), nullptr);
  for (int32_t pickup : {bobPickup, bobOther}) {
    NetworkView* view = rig.service->FindView(pickup);
    ASSERT_NE(view, nullptr) << pickup;
    EXPECT_TRUE(view->isMine());
    // A handed-over pickup keeps its number from Bob's block while its owner becomes Eve, so the
    // owner of a view cannot be worked out from its number.
    EXPECT_EQ(view->ownerNumber, rig.service->localPlayerNumber());
    EXPECT_EQ(view->ownerNickname, "Eve");
  }
  // Only Bob's airplane went for Cid.
  ASSERT_EQ(cid.Count<wire::ObjectDestroyed>(), 1);
  EXPECT_EQ(cid.All<wire::ObjectDestroyed>()[0].view, bobPlane);

  // The server takes the new master's word for them: a removal reaches Cid, and a late joiner
  // gets only the pickup still there, owned by the master of now.
  rig.service->Destroy(rig.service->FindView(bobPickup)->gameObject());
  ASSERT_TRUE(rig.FramesUntil([&] { return cid.Count<wire::ObjectDestroyed>() == 2; }));
  EXPECT_EQ(cid.All<wire::ObjectDestroyed>()[1].view, bobPickup);
  ASSERT_TRUE(rig.OtherJoins(dan));
  rig.FramesFor(0.2);
  // Of Bob's three objects the airplane left with him and one pickup was destroyed by Eve, which
  // leaves a single creation to replay.
  ASSERT_EQ(dan.Count<wire::ObjectCreated>(), 1);
  EXPECT_EQ(dan.All<wire::ObjectCreated>()[0].firstView, bobOther);
}

TEST(NetworkService, LeavingReturnsToTheMasterAndAnotherRoomCanBeJoined) {
  ServiceRig rig;
  RecordingListener listener;
  rig.service->AddListener(&listener);
  ASSERT_TRUE(rig.EngineEnters("Eve"));
  ASSERT_TRUE(rig.service->LeaveRoom());
  ASSERT_TRUE(rig.FramesUntil([&] { return !rig.service->inRoom() && rig.service->isConnected(); }));
  rig.FramesFor(0.05);
  // With no room open the random join fails first and a room is then created. The second
  // "connected" comes after "left": leaving leads back to the master, where another room can be
  // entered.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"connected", "join random failed", "joined", "left", "connected"}));
  ASSERT_TRUE(rig.EngineEnters("Eve"));
  EXPECT_TRUE(rig.service->inRoom());
}

TEST(NetworkService, TheEmbeddedDefaultHostsAServerThatASecondCopyJoins) {
  uint16_t port = 0;
  {
    // Find a free port for the default.
    ServerConfig probe = TestServerConfig();
    RoomServer s(TestCatalogue(), probe);
    std::string error;
    ASSERT_TRUE(s.Listen(error));
    port = s.port();
  }
  // The server used to find the port went out of scope with the block above, so the service can
  // now take that port itself.
  NetworkSettings settings;
  settings.defaultPort = port;
  ServiceRig rig(settings, false);
  ASSERT_TRUE(rig.service->Connect());
  EXPECT_TRUE(rig.service->hostsServer());
  ASSERT_TRUE(rig.EngineEnters("Eve"));

  // A second copy of the game finds the port taken and joins the first copy's server.
  NetClient second(TestCatalogue());
  ASSERT_TRUE(second.Connect("127.0.0.1", port));
  ASSERT_TRUE(rig.FramesUntil([&] {
    // This client is not part of the rig, so it has to be pumped by hand in step with the engine's
    // frames.
    second.Pump();
    if (second.state() == NetClient::State::AtMaster) second.JoinRandomRoom();
    return second.inRoom();
  }));
  // The second client never creates a room, so the one it is in must come from the first copy's
  // server.
  EXPECT_EQ(second.roomName(), "Room E");
}

TEST(NetworkService, TheEmbeddedDefaultJoinsAServerAlreadyOnThePort) {
  ServerConfig config = TestServerConfig();
  ServerThread existing(TestCatalogue(), config);
  std::string error;
  ASSERT_TRUE(existing.Start(error)) << error;
  NetworkSettings settings;
  // The port is known only once the server has started, so the settings are filled in after Start.
  // The service must then find it taken and connect as a client.
  settings.defaultPort = existing.port();
  ServiceRig rig(settings, false);
  ASSERT_TRUE(rig.service->Connect());
  EXPECT_FALSE(rig.service->hostsServer());
  EXPECT_TRUE(rig.FramesUntil([&] { return rig.service->isConnected(); }));
}

}  // namespace
