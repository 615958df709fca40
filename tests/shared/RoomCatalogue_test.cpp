// The room catalogue against the server's checks: the online match's calls and creations, with
// the longest values the game can put in them, pass; what a fair player never sends is refused.
#include "shared/RoomCatalogue.h"

#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/kit/AssetCatalog.h"
#include "platform/net/server/MessageValidator.h"
#include "platform/net/server/Room.h"
#include "platform/net/wire/Protocol.h"
#include "platform/net/wire/Utf8.h"

namespace {

using Verdict = MessageValidator::Verdict;

// A nickname as long as the catalogue allows, in four-byte characters: the most bytes one can take.
std::string LongestNickname() {
  std::string name;
  for (size_t i = 0; i < RoomCatalogue().nicknameMaxCharacters; ++i) name += "\xF0\x9F\x9B\xA9";
  return name;
}

template <class T>
std::string Longest(const std::vector<T>& items, std::string (*text)(const T&)) {
  std::string longest;
  for (const T& item : items) {
    if (text(item).size() > longest.size()) longest = text(item);
  }
  return longest;
}

// Ann (1) is master, Bob (2) is the sender unless a case says otherwise. Each airplane has
// the views of the game's player: the airplane, its muzzle, its shield; Bob also has a bullet.
class RoomCatalogueTest : public testing::Test {
 protected:
  RoomCatalogueTest() : room("Room 1", true, true, 20), validator(RoomCatalogue()) {
    room.AddPlayer(1, "Ann", 0);
    room.AddPlayer(2, "Bob", 0);
    room.AddObject(1, annPlane, 3, {});
    room.AddObject(2, bobPlane, 3, {});
    room.AddObject(2, bobBullet, 1, {});
  }

  MessageValidator::Result Send(int32_t sender, const char* method, int32_t view, std::vector<NetValue> args) const {
    int index = RoomCatalogue().FindMethod(method);
    EXPECT_GE(index, 0) << method << " is not in the catalogue";
    if (index < 0) return {Verdict::Forged, "not in the catalogue"};
    CallTarget target = RoomCatalogue().methods[static_cast<size_t>(index)].target;
    return validator.CheckCall(room, sender, {view, static_cast<uint32_t>(index), target, std::move(args)});
  }
  MessageValidator::Result Create(int32_t sender, const char* templateName, int32_t firstView, uint8_t views = 1) const {
    int index = RoomCatalogue().FindTemplate(templateName);
    EXPECT_GE(index, 0) << templateName << " is not in the catalogue";
    if (index < 0) return {Verdict::Forged, "not in the catalogue"};
    return validator.CheckCreate(room, sender, {static_cast<uint32_t>(index), firstView, views, glm::vec3(0.0f), {}});
  }

  static constexpr int32_t kAnn = 1, kBob = 2;
  const int32_t annPlane = protocol::FirstViewOf(kAnn), annMuzzle = annPlane + 1;
  const int32_t bobPlane = protocol::FirstViewOf(kBob), bobMuzzle = bobPlane + 1, bobShield = bobPlane + 2;
  const int32_t bobBullet = bobPlane + 3;
  Room room;
  MessageValidator validator;
};

TEST_F(RoomCatalogueTest, EveryCallOfTheMatchPassesWithTheLongestValuesTheGameSends) {
  std::string skin = Longest<std::string>(AssetCatalog::Skins(), [](const std::string& s) { return s; });
  // Clips travel by their name under "Sounds/", and only the room's catalogued ones.
  std::string sound = Longest<std::string>(RoomClips(), [](const std::string& c) { return c; });
  std::string nickname = LongestNickname();
  ASSERT_TRUE(Utf8::IsValidNickname(nickname, RoomCatalogue().nicknameMaxCharacters));
  std::string killfeedLine = nickname + " eliminated " + nickname;

  struct Case {
    const char* what;
    int32_t sender;
    const char* method;
    int32_t view;
    std::vector<NetValue> args;
  };
  const Case cases[] = {
      {"the longest skin", kBob, "SwitchSkin", bobPlane, {skin}},
      {"setting up its airplane", kBob, "Setup", bobPlane, {}},
      {"its health", kBob, "UpdateHealth", bobPlane, {180.0f, bobPlane}},
      {"the damage it took, on the shooter's view", kBob, "popupDamage", annPlane, {25.0f, glm::vec3(1, 2, 0), kBob}},
      {"its death", kBob, "Die", bobPlane, {kAnn, kBob}},
      {"its elimination, on the killer's view", kBob, "Elimination", annPlane, {bobPlane, int32_t{50}}},
      {"its muzzle flash", kBob, "MuzzleFlash", bobPlane, {bobMuzzle}},
      {"its shield on", kBob, "EnableObject", bobPlane, {bobShield}},
      {"its shield off", kBob, "DisableObject", bobPlane, {bobShield}},
      {"a rescue, from the master", kAnn, "Pickup", bobPlane, {bobPlane}},
      {"a power-up, from the master", kAnn, "PowerupInner", bobPlane, {int32_t{2}, 5.0f}},
      {"its bullet's owner", kBob, "SetOwner", bobBullet, {bobPlane, 10.0f}},
      {"the longest killfeed line", kBob, "Message", kKillfeedView, {killfeedLine}},
      {"the longest sound, at its airplane", kBob, "PlayNetworkedSound", kAudioManagerView,
       {sound, 1.0f, 1.0f, bobPlane, 1.0f, 50.0f, true}},
  };
  for (const Case& c : cases) {
    MessageValidator::Result r = Send(c.sender, c.method, c.view, c.args);
    EXPECT_EQ(r.verdict, Verdict::Accepted) << c.what << ": " << r.reason;
  }
}

// Every text argument has a limit; one byte past it is refused, so a limit is never so large
// that anything goes.
TEST_F(RoomCatalogueTest, TextPastItsLimitIsRefused) {
  struct Case {
    const char* method;
    int32_t view;
    std::vector<NetValue> args;  // the text first, at its limit plus one
  };
  auto over = [](const char* method) {
    const MethodSpec& m = RoomCatalogue().methods[static_cast<size_t>(RoomCatalogue().FindMethod(method))];
    return std::string(m.arguments[0].maxBytes + 1, 'x');
  };
  const Case cases[] = {
      {"SwitchSkin", bobPlane, {over("SwitchSkin")}},
      {"Message", kKillfeedView, {over("Message")}},
      {"PlayNetworkedSound", kAudioManagerView, {over("PlayNetworkedSound"), 1.0f, 1.0f, bobPlane, 1.0f, 50.0f, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(Send(kBob, c.method, c.view, c.args).verdict, Verdict::Forged) << c.method;
}

// Airplanes, bullets and effects come from any player; pickups and parachuters only from the
// master, who places them for everyone and alone decides who took one: a player who rewards
// itself is refused, even on its own airplane.
TEST_F(RoomCatalogueTest, OnlyTheMasterPlacesAndRewardsPickupsAndParachuters) {
  struct Case {
    const char* templateName;
    bool anyone;
  };
  const Case cases[] = {
      {kPlayerTemplate, true},         {kPistolBulletTemplate, true},  {kMinigunBulletTemplate, true},
      {kCannonBulletTemplate, true},   {kHitEffectTemplate, true},     {kExplosionTemplate, true},
      {kHealthPickupTemplate, false},  {kShieldPickupTemplate, false}, {kNitroPickupTemplate, false},
      {kCoinPickupTemplate, false},    {kParachuterTemplate, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Create(kAnn, c.templateName, annPlane + 10).verdict, Verdict::Accepted) << c.templateName;
    EXPECT_EQ(Create(kBob, c.templateName, bobPlane + 10).verdict, c.anyone ? Verdict::Accepted : Verdict::Forged)
        << c.templateName;
  }
  EXPECT_EQ(Send(kBob, "Pickup", bobPlane, {bobPlane}).verdict, Verdict::Forged);
  EXPECT_EQ(Send(kBob, "PowerupInner", bobPlane, {int32_t{1}, 5.0f}).verdict, Verdict::Forged);
}

// Numbers at the edge of what the game sends pass and one past it is refused: a score that
// would take points from the killer, a powerup that does not exist, a view that cannot be.
TEST_F(RoomCatalogueTest, IntsOutsideWhatTheGameSendsAreRefused) {
  const int32_t most = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* what;
    int32_t sender;
    const char* method;
    int32_t view;
    std::vector<NetValue> args;
    bool accepted;
  };
  const Case cases[] = {
      {"no score", kBob, "Elimination", annPlane, {bobPlane, int32_t{0}}, true},
      {"a saturated score", kBob, "Elimination", annPlane, {bobPlane, most}, true},
      {"a negative score", kBob, "Elimination", annPlane, {bobPlane, int32_t{-1}}, false},
      {"the last powerup", kAnn, "PowerupInner", bobPlane, {int32_t{3}, 5.0f}, true},
      {"a powerup past the last", kAnn, "PowerupInner", bobPlane, {int32_t{4}, 5.0f}, false},
      {"a powerup before the first", kAnn, "PowerupInner", bobPlane, {int32_t{-1}, 5.0f}, false},
      {"a damage number for view 0", kBob, "popupDamage", annPlane, {25.0f, glm::vec3(0.0f), int32_t{0}}, false},
      {"a death by view 0", kBob, "Die", bobPlane, {bobPlane, int32_t{0}}, false},
      {"a death of view -1", kBob, "Die", bobPlane, {int32_t{-1}, annPlane}, false},
      {"a pickup for view 0", kAnn, "Pickup", bobPlane, {int32_t{0}}, false},
  };
  for (const Case& c : cases) {
    MessageValidator::Result r = Send(c.sender, c.method, c.view, c.args);
    EXPECT_EQ(r.verdict, c.accepted ? Verdict::Accepted : Verdict::Forged) << c.what << ": " << r.reason;
  }
}

TEST(RoomCatalogue, IsConsistentAndNamesTheSceneViews) {
  const MessageCatalogue& c = RoomCatalogue();
  EXPECT_EQ(c.Problems(), "");
  EXPECT_TRUE(c.IsSceneView(kAudioManagerView));
  EXPECT_TRUE(c.IsSceneView(kKillfeedView));
  EXPECT_EQ(c.methods[c.FindMethod("Message")].onlyView, kKillfeedView);
  // Builds with another table refuse each other when connecting.
  MessageCatalogue changed = c;
  changed.methods[0].arguments[0].maxBytes = 33;
  EXPECT_NE(changed.Fingerprint(), c.Fingerprint());
}

}  // namespace
