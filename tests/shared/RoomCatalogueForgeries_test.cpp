/*
 * Plays a room of three clients against a real server and sends it messages that break the
 * catalogue's rules. The fixture first gives two players live objects, so that a forgery can name
 * views that exist and belong to someone else. The forgeries go out through SendUnchecked, one at
 * a time, and each must raise the server's forged count by one while the third client receives
 * nothing new. Honest messages then follow through the ordinary send methods, to show that the
 * same rules let them pass.
 */
#include <functional>

#include <gtest/gtest.h>

#include "support/NetTestRig.h"
#include "shared/RoomCatalogue.h"
#include "platform/net/wire/Protocol.h"

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Builds the raw message without judging it. A name the table lacks gets the number 99, which
// gives the unknown method case something to send; that works as long as 99 lies past the end of
// the table.
wire::CallRequest Call(const char* method, int32_t view, CallTarget target, std::vector<NetValue> args) {
  int index = RoomCatalogue().FindMethod(method);
  return {view, index < 0 ? 99u : static_cast<uint32_t>(index), target, std::move(args)};
}

wire::CreateObject Create(const char* templateName, int32_t firstView, uint8_t count = 1) {
  int index = RoomCatalogue().FindTemplate(templateName);
  return {index < 0 ? 99u : static_cast<uint32_t>(index), firstView, count, glm::vec3(0.0f), kIdentity};
}

// Ann (1) is master; Bob (2) sends the forgeries; Cid (3) watches what gets through.
// Each player's airplane has views: the player, its muzzle, its shield.
class ForgedMessages : public ::testing::Test {
 protected:
  // The order of these joins matters: the view numbers below are worked out for Ann as player 1
  // and Bob as player 2. The final wait, for two airplanes and one bullet, makes sure the objects
  // exist before a test refers to them or counts what Cid receives.
  void SetUp() override {
    ASSERT_TRUE(rig.CreateRoom(ann, "Room 1"));
    ASSERT_TRUE(rig.JoinRandom(bob));
    ASSERT_TRUE(rig.JoinRandom(cid));
    ASSERT_TRUE(ann.net.SendCreate(kPlayerTemplate, annPlane, 3, glm::vec3(0.0f), kIdentity));
    ASSERT_TRUE(bob.net.SendCreate(kPlayerTemplate, bobPlane, 3, glm::vec3(0.0f), kIdentity));
    ASSERT_TRUE(bob.net.SendCreate(kPistolBulletTemplate, bobBullet, 1, glm::vec3(0.0f), kIdentity));
    ASSERT_TRUE(rig.PumpUntil([&] { return cid.Count<wire::ObjectCreated>() == 3; }));
  }

  // Positions are not part of this sum, so the position check rests on the server's count alone.
  int Relayed() const { return cid.Count<wire::CallRelay>() + cid.Count<wire::ObjectCreated>() + cid.Count<wire::ObjectDestroyed>(); }

  // Members are initialised in the order they are declared, so the rig has to stay above the
  // clients it creates.
  NetTestRig rig{RoomCatalogue()};
  TestClient& ann = rig.AddClient("Ann");
  TestClient& bob = rig.AddClient("Bob");
  TestClient& cid = rig.AddClient("Cid");
  // An object's views are numbered in a row from its first, so an airplane with three views takes
  // offsets 0 to 2 and offset 3 is the first one free for Bob's bullet.
  const int32_t annPlane = protocol::FirstViewOf(1), annMuzzle = annPlane + 1, annShield = annPlane + 2;
  const int32_t bobPlane = protocol::FirstViewOf(2), bobMuzzle = bobPlane + 1, bobBullet = bobPlane + 3;
};

TEST_F(ForgedMessages, EachIsDroppedAndCountedWhileValidCallsPass) {
  using T = CallTarget;
  struct Case {
    const char* what;
    wire::ClientMessage message;
  };
  // Offset 10 is a number no object here uses, so those creations are not refused for a clash of
  // views; the case that reuses bobBullet tests that rule.
  const std::vector<Case> forgeries = {
      {"unknown method", Call("NoSuchMethod", bobPlane, T::All, {})},
      {"too many arguments", Call("Setup", bobPlane, T::All, {int32_t{1}})},
      {"wrong argument type", Call("UpdateHealth", bobPlane, T::AllBuffered, {int32_t{100}, bobPlane})},
      {"string over its limit", Call("SwitchSkin", bobPlane, T::AllBuffered, {std::string(33, 'x')})},
      {"unbuffered call sent buffered", Call("Die", bobPlane, T::AllBuffered, {bobPlane, annPlane})},
      {"owner-only call on another's view", Call("UpdateHealth", annPlane, T::AllBuffered, {0.0f, annPlane})},
      {"SetOwner naming another's view", Call("SetOwner", bobBullet, T::AllBuffered, {annPlane, 10.0f})},
      {"MuzzleFlash naming another's muzzle", Call("MuzzleFlash", bobPlane, T::All, {annMuzzle})},
      {"EnableObject naming another's shield", Call("EnableObject", bobPlane, T::AllBuffered, {annShield})},
      {"DisableObject naming another's shield", Call("DisableObject", bobPlane, T::AllBuffered, {annShield})},
      {"PlayNetworkedSound at another's airplane",
       Call("PlayNetworkedSound", kAudioManagerView, T::All,
            {std::string("PistolShot"), 1.0f, 0.0f, annPlane, 1.0f, 50.0f, false})},
      {"PlayNetworkedSound off the audio manager",
       Call("PlayNetworkedSound", kKillfeedView, T::All, {std::string("PistolShot"), 1.0f, 0.0f, bobPlane, 1.0f, 50.0f, false})},
      {"Elimination not from the eliminated", Call("Elimination", bobPlane, T::All, {annPlane, int32_t{50}})},
      {"Elimination taking points from the killer", Call("Elimination", annPlane, T::All, {bobPlane, int32_t{-5}})},
      {"PowerupInner not from the master", Call("PowerupInner", bobPlane, T::AllBuffered, {int32_t{0}, 5.0f})},
      {"Message off the killfeed", Call("Message", bobPlane, T::AllBuffered, {std::string("hi")})},
      {"template outside the catalogue", Create("Boss", bobPlane + 10)},
      {"pickup created by a non-master", Create(kHealthPickupTemplate, bobPlane + 10)},
      {"creation in another's view range", Create(kPistolBulletTemplate, annPlane + 10)},
      {"creation over live view numbers", Create(kPistolBulletTemplate, bobBullet)},
      {"destroying another's object", wire::DestroyObject{annPlane}},
      {"removing another's object", wire::ObjectRemoved{annPlane}},
  };
  for (const Case& c : forgeries) {
    uint64_t before = rig.server().stats().forgedMessages;
    int relayed = Relayed();
    bob.net.SendUnchecked(c.message);
    // Waiting for the count also makes sure the server has dealt with this forgery before the next
    // one is sent.
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.server().stats().forgedMessages == before + 1; }, 2.0)) << c.what;
    EXPECT_EQ(Relayed(), relayed) << c.what;
  }
  // A position for another player's object is dropped too.
  uint64_t before = rig.server().stats().forgedMessages;
  wire::PositionEntry position;
  position.view = annPlane;
  bob.net.SendUnchecked(wire::Positions{{position}});
  EXPECT_TRUE(rig.PumpUntil([&] { return rig.server().stats().forgedMessages == before + 1; }, 2.0));

  // The same calls made honestly pass.
  int relayed = Relayed();
  ASSERT_TRUE(bob.net.SendCall(bobPlane, "MuzzleFlash", T::All, {bobMuzzle}));
  // Bob may call this on Ann's view because the first argument names his own airplane as the
  // eliminated one; the forged version named Ann's.
  ASSERT_TRUE(bob.net.SendCall(annPlane, "Elimination", T::All, {bobPlane, int32_t{10}}));
  ASSERT_TRUE(ann.net.SendCall(bobPlane, "PowerupInner", T::AllBuffered, {int32_t{2}, 5.0f}));
  ASSERT_TRUE(bob.net.SendCall(kKillfeedView, "Message", T::AllBuffered, {std::string("Bob joined")}));
  ASSERT_TRUE(bob.net.SendCall(kAudioManagerView, "PlayNetworkedSound", T::All,
                               {std::string("PistolShot"), 1.0f, 0.0f, bobPlane, 1.0f, 50.0f, true}));
  ASSERT_TRUE(ann.net.SendCreate(kHealthPickupTemplate, annPlane + 10, 1, glm::vec3(0.0f), kIdentity));
  bob.net.SendDestroy(bobBullet);
  // Five calls, one creation and one destruction make seven. Ann and Bob both send, so the sum is
  // checked and not the order of arrival.
  EXPECT_TRUE(rig.PumpUntil([&] { return Relayed() == relayed + 7; }));
  // The one above before is the forged position, so none of the honest messages was counted.
  EXPECT_EQ(rig.server().stats().forgedMessages, before + 1);
}

}  // namespace
