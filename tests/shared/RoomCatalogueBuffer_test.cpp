// What a room keeps of a long match for a player who joins late, with the game's own table:
// the latest state of each airplane and the last six feed lines, in the order they were sent.
#include "shared/RoomCatalogue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/NetTestRig.h"
#include "platform/net/wire/Protocol.h"

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// A thousand lives in a few seconds are far above what a player sends; the rate is not what
// this is about.
ServerConfig Unthrottled() {
  ServerConfig c = TestServerConfig();
  c.messagesPerSecond = 1e6;
  c.messageBurst = 1e6;
  c.bytesPerSecond = 1e9;
  c.byteBurst = 1e9;
  c.floodAllowance = 1e6;
  return c;
}

// What one relay says, as "method view argument".
std::string Describe(const wire::CallRelay& call) {
  std::string text = RoomCatalogue().methods[call.method].name + " " + std::to_string(call.view);
  if (call.args.empty()) return text;
  if (auto* s = std::get_if<std::string>(&call.args[0])) return text + " " + *s;
  if (auto* i = std::get_if<int32_t>(&call.args[0])) return text + " " + std::to_string(*i);
  if (auto* f = std::get_if<float>(&call.args[0])) return text + " " + std::to_string(static_cast<int>(*f));
  return text;
}

TEST(RoomCatalogueBuffer, AThousandLivesLeaveALateJoinerTheLatestStateAndTheLastSixLines) {
  NetTestRig rig(RoomCatalogue(), Unthrottled());
  TestClient& ann = rig.AddClient("Ann");
  TestClient& bob = rig.AddClient("Bob");
  TestClient& late = rig.AddClient("Cid");
  ASSERT_TRUE(rig.CreateRoom(ann, "Room 1"));
  ASSERT_TRUE(rig.JoinRandom(bob));
  const int32_t annPlane = protocol::FirstViewOf(1), annShield = annPlane + 2;
  const int32_t bobPlane = protocol::FirstViewOf(2), bobShield = bobPlane + 2, bobBullet = bobPlane + 3;
  const std::vector<std::string>& skins = RoomSkins();
  ASSERT_TRUE(ann.net.SendCreate(kPlayerTemplate, annPlane, 3, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(ann.net.SendCall(annPlane, "SwitchSkin", CallTarget::AllBuffered, {skins[1]}));
  ASSERT_TRUE(ann.net.SendCall(annPlane, "EnableObject", CallTarget::AllBuffered, {annShield}));
  // Each player's messages keep their order; the two players' only once one has been seen.
  ASSERT_TRUE(rig.PumpUntil([&] { return bob.Count<wire::CallRelay>() == 2; }));
  ASSERT_TRUE(bob.net.SendCreate(kPlayerTemplate, bobPlane, 3, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(bob.net.SendCreate(kPistolBulletTemplate, bobBullet, 1, glm::vec3(0.0f), kIdentity));
  ASSERT_TRUE(bob.net.SendCall(bobBullet, "SetOwner", CallTarget::AllBuffered, {bobPlane, 10.0f}));
  // Bob dies and comes back a thousand times; every life has its skin, health, shield and
  // the line of his death.
  const int kLives = 1000;
  for (int life = 0; life < kLives; ++life) {
    const std::string& skin = skins[static_cast<size_t>(life) % skins.size()];
    ASSERT_TRUE(bob.net.SendCall(bobPlane, "Setup", CallTarget::All, {}));
    ASSERT_TRUE(bob.net.SendCall(bobPlane, "SwitchSkin", CallTarget::AllBuffered, {skin}));
    ASSERT_TRUE(bob.net.SendCall(bobPlane, "UpdateHealth", CallTarget::AllBuffered, {float(life % 90 + 10), bobPlane}));
    ASSERT_TRUE(bob.net.SendCall(bobPlane, "EnableObject", CallTarget::AllBuffered, {bobShield}));
    ASSERT_TRUE(bob.net.SendCall(bobPlane, "DisableObject", CallTarget::AllBuffered, {bobShield}));
    ASSERT_TRUE(bob.net.SendCall(kKillfeedView, "Message", CallTarget::AllBuffered, {"line " + std::to_string(life)}));
    if (life % 50 == 0) rig.PumpOnce();
  }
  const int sentToAnn = 1 + 6 * kLives;
  ASSERT_TRUE(rig.PumpUntil([&] { return ann.Count<wire::CallRelay>() == sentToAnn; }, 20.0));

  ASSERT_TRUE(rig.JoinRandom(late));
  ASSERT_TRUE(rig.PumpUntil([&] { return late.Count<wire::ObjectCreated>() == 3; }));
  rig.PumpFor(0.1);
  std::vector<std::string> seen;
  for (const NetEvent& e : late.events) {
    if (auto* c = std::get_if<wire::ObjectCreated>(&e)) seen.push_back("create " + std::to_string(c->firstView));
    if (auto* c = std::get_if<wire::CallRelay>(&e)) seen.push_back(Describe(*c));
  }
  const std::string ann_ = std::to_string(annPlane), bob_ = std::to_string(bobPlane), bullet = std::to_string(bobBullet);
  const std::string lastSkin = skins[static_cast<size_t>(kLives - 1) % skins.size()];
  std::vector<std::string> expected = {
      "create " + ann_,
      "SwitchSkin " + ann_ + " " + skins[1],
      "EnableObject " + ann_ + " " + std::to_string(annShield),
      "create " + bob_,
      "create " + bullet,
      "SetOwner " + bullet + " " + bob_,
  };
  auto line = [&](int life) { return "Message " + std::to_string(kKillfeedView) + " line " + std::to_string(life); };
  for (int life = kLives - 6; life < kLives - 1; ++life) expected.push_back(line(life));
  expected.push_back("SwitchSkin " + bob_ + " " + lastSkin);
  expected.push_back("UpdateHealth " + bob_ + " " + std::to_string((kLives - 1) % 90 + 10));
  expected.push_back("DisableObject " + bob_ + " " + std::to_string(bobShield));
  expected.push_back(line(kLives - 1));
  EXPECT_EQ(seen, expected);
}

// The table itself: each kept method is buffered, says how much it keeps, and a slot it
// shares belongs to a method that keeps its calls the same way.
TEST(RoomCatalogueBuffer, ABufferKindThatCannotWorkIsNamed) {
  struct Case {
    const char* what;
    const char* method;
    BufferKind kind;
    size_t keep;
    const char* slot;
    const char* problem;  // a part of the message
  };
  const Case cases[] = {
      {"a kind on a call not kept", "Setup", BufferKind::LatestPerView, 0, "", "'Setup' has a buffer kind but is not buffered"},
      {"the last calls without a count", "Message", BufferKind::LastPerView, 0, "", "'Message' needs a count"},
      {"a count on the latest call", "SwitchSkin", BufferKind::LatestPerView, 3, "", "'SwitchSkin' needs a count"},
      {"an object named by a string", "SwitchSkin", BufferKind::LatestPerViewAndFirstArgument, 0, "",
       "'SwitchSkin' keeps calls per first argument, which must be an int"},
      {"the slot of no method", "DisableObject", BufferKind::LatestPerViewAndFirstArgument, 0, "Hide",
       "unknown method 'Hide'"},
      {"the slot of a method kept otherwise", "DisableObject", BufferKind::LatestPerView, 0, "EnableObject",
       "which keeps its calls otherwise"},
  };
  ASSERT_EQ(RoomCatalogue().Problems(), "");
  for (const Case& c : cases) {
    MessageCatalogue broken = RoomCatalogue();
    MethodSpec& m = broken.methods[static_cast<size_t>(broken.FindMethod(c.method))];
    m.buffer = c.kind;
    m.bufferKeep = c.keep;
    m.bufferSlot = c.slot;
    EXPECT_NE(broken.Problems().find(c.problem), std::string::npos) << c.what << ": " << broken.Problems();
    EXPECT_NE(broken.Fingerprint(), RoomCatalogue().Fingerprint()) << c.what;
  }
}

}  // namespace
