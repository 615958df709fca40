#include <gtest/gtest.h>

#include "support/NetTestRig.h"
#include "platform/net/wire/Protocol.h"

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Eve plays on a bad link: 300 ms each way and every position lost. Her conditioner runs on
// a clock the test moves by hand, so "not yet" is certain: while it stands still, nothing
// she sends or receives gets through, however long the real network runs.
TEST(NetClient, AConditionedLinkDelaysBothWaysAndLosesOnlyPositions) {
  NetTestRig rig(TestCatalogue());
  TestClient& ann = rig.AddClient("Ann");
  TestClient& eve = rig.AddClient("Eve");
  double clock = 0.0;
  eve.net.SetClock([&] { return clock; });
  LinkConditions bad;
  bad.lagSeconds = 0.3;
  bad.lossFraction = 1.0;
  eve.net.SetLinkConditions(bad);
  // Moves Eve's clock on by 5 ms each round.
  auto until = [&](const std::function<bool()>& done) {
    return rig.PumpUntil([&] {
      clock += 0.005;
      return done();
    });
  };

  ASSERT_TRUE(rig.CreateRoom(ann, "Room 1"));
  ASSERT_TRUE(eve.net.Connect("127.0.0.1", rig.port()));
  ASSERT_TRUE(until([&] { return eve.net.isConnected(); }));
  ASSERT_TRUE(eve.net.JoinRandomRoom());
  ASSERT_TRUE(until([&] { return eve.net.inRoom() && ann.Count<wire::PlayerEntered>() == 1; }));

  int32_t plane = protocol::FirstViewOf(ann.net.localNumber());
  ASSERT_TRUE(ann.net.SendCreate("Plane", plane, 1, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(until([&] { return eve.Count<wire::ObjectCreated>() == 1; }));

  // Ann's call reaches Eve's machine, and waits there for the lag.
  ASSERT_TRUE(ann.net.SendCall(plane, "Ping", CallTarget::All, {int32_t{1}}));
  rig.PumpFor(0.2);
  EXPECT_EQ(eve.Count<wire::CallRelay>(), 0);
  ASSERT_TRUE(until([&] { return eve.Count<wire::CallRelay>() == 1; }));

  // Eve's call waits on her side before it leaves.
  ASSERT_TRUE(eve.net.SendCall(plane, "Ping", CallTarget::All, {int32_t{2}}));
  rig.PumpFor(0.2);
  EXPECT_EQ(ann.Count<wire::CallRelay>(), 0);
  ASSERT_TRUE(until([&] { return ann.Count<wire::CallRelay>() == 1; }));

  // Positions are all lost; calls sent after them still arrive.
  for (int i = 0; i < 20; ++i) {
    wire::PositionEntry e;
    e.view = plane;
    e.position = {static_cast<float>(i), 0.0f, 0.0f};
    ann.net.SendPosition(e);
    for (int round = 0; round < 10; ++round) {
      clock += 0.005;
      rig.PumpOnce();
    }
  }
  ASSERT_TRUE(ann.net.SendCall(plane, "Ping", CallTarget::All, {int32_t{3}}));
  ASSERT_TRUE(until([&] { return eve.Count<wire::CallRelay>() == 2; }));
  // Long enough for the server's position ticks and the lag.
  rig.PumpUntil([&] {
    clock += 0.005;
    return false;
  }, 0.3);
  EXPECT_EQ(eve.Count<wire::Positions>(), 0);
}

// A call is checked before it is queued: the server would drop a wrong one, and a name off
// its method's list cannot even be written as one of the list.
TEST(NetClient, ACallThatDoesNotFitTheCatalogueIsNotSent) {
  MessageCatalogue catalogue = TestCatalogue();
  ArgumentSpec colour{NetType::String, 16};
  colour.allowed = {"Red", "Green", "Blue"};
  catalogue.methods.push_back({"Paint", {colour}, CallTarget::All, SenderRule::Anyone});
  struct Case {
    const char* method;
    CallTarget target;
    std::vector<NetValue> args;
    const char* problem;  // a part of the reason, or empty when the call fits
  };
  std::vector<Case> cases = {
      {"Paint", CallTarget::All, {std::string("Green")}, ""},
      {"Paint", CallTarget::All, {std::string("Pink")}, "'Pink', which is not one of its listed names"},
      {"Paint", CallTarget::All, {int32_t{1}}, "must be string"},
      {"Paint", CallTarget::AllBuffered, {std::string("Red")}, "other target"},
      {"Ping", CallTarget::All, {}, "takes 1 arguments"},
      {"Mark", CallTarget::AllBuffered, {std::string(33, 'm')}, "longer than 32 bytes"},
  };
  for (const Case& c : cases) {
    std::string problem = NetClient::CheckCall(catalogue, c.method, c.target, c.args);
    if (std::string(c.problem).empty()) EXPECT_EQ(problem, "") << c.method;
    else EXPECT_NE(problem.find(c.problem), std::string::npos) << c.method << ": " << problem;
  }
}

}  // namespace
