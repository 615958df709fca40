/*
 * Checks which client messages a room server accepts, by handing hand-built requests to a
 * MessageValidator together with a Room filled directly, with no network involved. The catalogue
 * fixes the methods, argument limits and scene views, while the room supplies who owns what and
 * who is master. Verdicts therefore depend on both, and the last test changes the room step by
 * step to show the same sender gaining or losing rights. The order of its steps matters, because
 * each removal affects the checks after it.
 */
#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "platform/net/server/MessageValidator.h"
#include "platform/net/wire/Protocol.h"

namespace {

// Each call builds a fresh copy, so a test can spoil one entry without affecting another.
MessageCatalogue Catalogue() {
  MessageCatalogue c;
  ArgumentSpec skin{NetType::String, 32};
  skin.allowed = {"Hornet", "Viking"};
  ArgumentSpec damage{NetType::Float};
  damage.ranged = true;
  damage.minValue = 0.0f;
  damage.maxValue = 100.0f;
  ArgumentSpec code{NetType::Int};
  code.ranged = true;
  code.minInt = 0;
  code.maxInt = 3;
  // Calls name a method by its position here, from 0 for SwitchSkin to 4 for PowerupInner, so
  // reordering the list would change the meaning of the cases below.
  c.methods = {
      {"SwitchSkin", {skin}, CallTarget::AllBuffered, SenderRule::ViewOwner},
      {"SetOwner", {{NetType::Int, 0, true}, damage}, CallTarget::AllBuffered, SenderRule::ViewOwner},
      {"popupDamage", {damage, {NetType::Vector3}, {NetType::Int}}, CallTarget::All, SenderRule::Anyone},
      {"Message", {{NetType::String, 64}}, CallTarget::AllBuffered, SenderRule::Anyone, 43},
      {"PowerupInner", {code}, CallTarget::All, SenderRule::Anyone},
  };
  c.templates = {{"Plane", false}};
  c.sceneViews = {2, 43};
  return c;
}

// Only catalogued names, damages and codes within the catalogue's ranges and a scene view's own
// methods pass; everything else is refused as forged.
TEST(MessageValidator, NamesRangesAndSceneViewsAreCheckedAgainstTheCatalogue) {
  MessageCatalogue catalogue = Catalogue();
  // A catalogue with problems of its own would make the verdicts below meaningless, so the test
  // stops here.
  ASSERT_EQ(catalogue.Problems(), "");
  MessageValidator validator(catalogue);
  Room room("r", true, true, 20);
  room.AddPlayer(1, "Ann", 0);
  room.AddPlayer(2, "Bob", 0);
  int32_t plane = protocol::FirstViewOf(1);
  // The object covers two views, so plane + 1 below is a view of the same object and also belongs
  // to player 1.
  room.AddObject(1, plane, 2, {});
  int32_t bullet = plane + 1;
  // NaN compares false with both bounds, so a test for "below the minimum or above the maximum"
  // would let it through.
  const float nan = std::numeric_limits<float>::quiet_NaN();

  struct Case {
    const char* what;
    wire::CallRequest call;
    bool accepted;
  };
  // Each call gives a view, a method position, a target and the arguments. For example, {43, 2,
  // ...} sends popupDamage to the killfeed: the arguments are valid and anyone may send it, but
  // view 43 takes only its own methods, so it is refused.
  const Case cases[] = {
      {"a catalogued skin", {plane, 0, CallTarget::AllBuffered, {std::string("Viking")}}, true},
      {"a path for a skin", {plane, 0, CallTarget::AllBuffered, {std::string("../../secret")}}, false},
      {"a skin differing in case", {plane, 0, CallTarget::AllBuffered, {std::string("viking")}}, false},
      {"a cannon's damage", {bullet, 1, CallTarget::AllBuffered, {plane, 60.0f}}, true},
      {"the largest damage", {bullet, 1, CallTarget::AllBuffered, {plane, 100.0f}}, true},
      {"a one-shot damage", {bullet, 1, CallTarget::AllBuffered, {plane, 1e9f}}, false},
      {"a negative damage that heals", {bullet, 1, CallTarget::AllBuffered, {plane, -50.0f}}, false},
      {"a damage that is not a number", {bullet, 1, CallTarget::AllBuffered, {plane, nan}}, false},
      {"a damage number on a player", {plane, 2, CallTarget::All, {10.0f, glm::vec3(0.0f), plane}}, true},
      {"a damage number on the audio view", {2, 2, CallTarget::All, {10.0f, glm::vec3(0.0f), plane}}, false},
      {"a damage number on the killfeed", {43, 2, CallTarget::All, {10.0f, glm::vec3(0.0f), plane}}, false},
      {"a killfeed line", {43, 3, CallTarget::AllBuffered, {std::string("Ann joined")}}, true},
      {"an int below its range", {plane, 4, CallTarget::All, {int32_t{-1}}}, false},
      {"the smallest int of its range", {plane, 4, CallTarget::All, {int32_t{0}}}, true},
      {"the largest int of its range", {plane, 4, CallTarget::All, {int32_t{3}}}, true},
      {"an int above its range", {plane, 4, CallTarget::All, {int32_t{4}}}, false},
      {"the smallest int there is", {plane, 4, CallTarget::All, {std::numeric_limits<int32_t>::min()}}, false},
  };
  for (const Case& c : cases) {
    // Player 1 sends every case, so only the call itself varies. The comparison separates accepted
    // from refused, not one kind of refusal from another.
    MessageValidator::Result r = validator.CheckCall(room, 1, c.call);
    EXPECT_EQ(r.verdict == MessageValidator::Verdict::Accepted, c.accepted) << c.what << ": " << r.reason;
  }
}

// Each catalogue has a single mistake, and the text from Problems must name the method that holds
// it, so that whoever edits the table can find it.
TEST(MessageValidator, ACatalogueWithAMisplacedRangeOrNameListIsRefused) {
  MessageCatalogue ranged = Catalogue();
  ranged.methods[0].arguments[0].ranged = true;
  EXPECT_NE(ranged.Problems().find("SwitchSkin"), std::string::npos);
  EXPECT_NE(ranged.Problems().find("string"), std::string::npos) << "names the type that cannot have one";
  MessageCatalogue emptyInts = Catalogue();
  // The maximum is still 3, so a minimum of 4 leaves no value that could pass.
  emptyInts.methods[4].arguments[0].minInt = 4;
  EXPECT_NE(emptyInts.Problems().find("PowerupInner"), std::string::npos);
  MessageCatalogue listed = Catalogue();
  // This argument is a float, and a list of allowed names only suits a string.
  listed.methods[1].arguments[1].allowed = {"x"};
  EXPECT_NE(listed.Problems().find("SetOwner"), std::string::npos);
  MessageCatalogue tooLong = Catalogue();
  // The argument is limited to 32 characters, so a listed name of 40 could never be sent.
  tooLong.methods[0].arguments[0].allowed.push_back(std::string(40, 'x'));
  EXPECT_NE(tooLong.Problems().find("SwitchSkin"), std::string::npos);
  // The lists are part of the table both ends must share.
  MessageCatalogue other = Catalogue();
  other.methods[0].arguments[0].allowed.push_back("Space");
  EXPECT_NE(other.Fingerprint(), Catalogue().Fingerprint());
  MessageCatalogue wider = Catalogue();
  wider.methods[4].arguments[0].maxInt = 4;
  EXPECT_NE(wider.Fingerprint(), Catalogue().Fingerprint()) << "so are the int ranges";
}

}  // namespace

// The master client speaks for the room's bots as each bot's own client would, and nobody
// else speaks for them: not another player, and not the master for a person's objects.
TEST(MessageValidator, OnlyTheMasterSpeaksForABotAndOnlyAsThatBot) {
  MessageCatalogue catalogue = Catalogue();
  // Appended last, so it takes position 5 and the earlier positions keep their meaning.
  catalogue.methods.push_back({"Elimination", {{NetType::Int, 0, true}, {NetType::Int}}, CallTarget::All, SenderRule::Anyone});
  const uint32_t setOwner = 1, elimination = 5;
  MessageValidator validator(catalogue);
  Room room("r", true, true, 20);
  room.AddPlayer(1, "Ann", 0);  // master
  room.AddPlayer(2, "Bob", 0);
  // The room chooses each bot's number, and a bot's views are derived from it just as a person's
  // are.
  int32_t botA = room.AddBot("Bot Ace", 300, 60, 60).number;
  int32_t botB = room.AddBot("Bot Hawk", 300, 60, 60).number;
  int32_t ann = protocol::FirstViewOf(1), bob = protocol::FirstViewOf(2);
  int32_t planeA = protocol::FirstViewOf(botA), planeB = protocol::FirstViewOf(botB);
  room.AddObject(1, ann, 1, {});
  room.AddObject(2, bob, 1, {});
  // Bot A's object covers two views, which makes planeA + 1 its bullet; the other objects have one
  // view each.
  room.AddObject(botA, planeA, 2, {});
  room.AddObject(botB, planeB, 1, {});
  int32_t bulletA = planeA + 1;

  struct Case {
    const char* what;
    int32_t sender;
    wire::CallRequest call;
    bool accepted;
  };
  // SetOwner may be sent only by the view's owner, so Ann passes on bulletA by standing in for bot
  // A, and the airplane she names must then be bot A's too. Elimination may be sent to anyone's
  // view, so there the airplane in the argument decides: Bob is refused because planeA is not his.
  const Case cases[] = {
      {"the master arms a bot's bullet", 1, {bulletA, setOwner, CallTarget::AllBuffered, {planeA, 10.0f}}, true},
      {"another player arms it", 2, {bulletA, setOwner, CallTarget::AllBuffered, {planeA, 10.0f}}, false},
      {"the master names another bot on a bot's bullet", 1, {bulletA, setOwner, CallTarget::AllBuffered, {planeB, 10.0f}},
       false},
      {"the master names a person's airplane on a bot's bullet", 1,
       {bulletA, setOwner, CallTarget::AllBuffered, {bob, 10.0f}}, false},
      {"a bot's death credits the master's airplane", 1, {ann, elimination, CallTarget::All, {planeA, 5}}, true},
      {"a bot's death credits another bot", 1, {planeB, elimination, CallTarget::All, {planeA, 5}}, true},
      {"another player reports a bot's death", 2, {ann, elimination, CallTarget::All, {planeA, 5}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(validator.CheckCall(room, c.sender, c.call).verdict == MessageValidator::Verdict::Accepted, c.accepted)
        << c.what;
  }

  // Five past the airplane is still in bot A's range but clear of the views its object uses, so
  // only the right to create there is tested.
  wire::CreateObject inBotRange{0, planeA + 5, 1};
  EXPECT_EQ(validator.CheckCreate(room, 1, inBotRange).verdict, MessageValidator::Verdict::Accepted);
  EXPECT_EQ(validator.CheckCreate(room, 2, inBotRange).verdict, MessageValidator::Verdict::Forged);
  // Being master gives Ann no claim on a person's range.
  wire::CreateObject inBobsRange{0, bob + 5, 1};
  EXPECT_EQ(validator.CheckCreate(room, 1, inBobsRange).verdict, MessageValidator::Verdict::Forged);
  wire::PositionEntry botPosition;
  botPosition.view = planeA;
  EXPECT_EQ(validator.CheckPosition(room, 1, botPosition).verdict, MessageValidator::Verdict::Accepted);
  EXPECT_EQ(validator.CheckPosition(room, 2, botPosition).verdict, MessageValidator::Verdict::Forged);
  EXPECT_EQ(validator.CheckDestroy(room, 2, planeA).verdict, MessageValidator::Verdict::Forged);
  EXPECT_EQ(validator.CheckDestroy(room, 1, bob).verdict, MessageValidator::Verdict::Forged);
  // A bot that made way for a person: what the master sent for it before hearing so is late,
  // not forged; another player's creation there is still forged.
  bool masterChanged = false;
  room.RemovePlayer(botB, masterChanged);
  wire::CreateObject inGoneBotsRange{0, planeB + 5, 1};
  // The same request gets two verdicts: Stale from the master, who could have sent it in good
  // faith, and Forged from Bob, who never had the right.
  EXPECT_EQ(validator.CheckCreate(room, 1, inGoneBotsRange).verdict, MessageValidator::Verdict::Stale);
  EXPECT_EQ(validator.CheckCreate(room, 2, inGoneBotsRange).verdict, MessageValidator::Verdict::Forged);
  // The target view is still Ann's own; only the airplane in the argument belongs to the departed
  // bot, and that is enough to make the call stale.
  wire::CallRequest creditFromGoneBot{ann, elimination, CallTarget::All, {planeB, 5}};
  EXPECT_EQ(validator.CheckCall(room, 1, creditFromGoneBot).verdict, MessageValidator::Verdict::Stale);
  // Once the master has gone, its successor speaks for the bots and it is refused like anyone.
  room.RemovePlayer(1, masterChanged);
  ASSERT_TRUE(masterChanged);
  // Bot A is still in the room, yet the role passes to Bob, a person.
  EXPECT_EQ(room.master(), 2);
  // The very entry refused from Bob above now passes with the same validator, so the master has to
  // be looked up in the room at each check.
  EXPECT_EQ(validator.CheckPosition(room, 2, botPosition).verdict, MessageValidator::Verdict::Accepted);
}
