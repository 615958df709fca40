#include "shared/RoomCatalogue.h"

#include <limits>

namespace {

ArgumentSpec Float() { return {NetType::Float}; }
ArgumentSpec Bool() { return {NetType::Bool}; }
ArgumentSpec Vector() { return {NetType::Vector3}; }
ArgumentSpec Text(size_t maxBytes) { return {NetType::String, maxBytes}; }
// A view number that the sender must own: its own muzzle, shield or player.
ArgumentSpec OwnView() { return {NetType::Int, 0, true}; }
ArgumentSpec OneOf(size_t maxBytes, std::vector<std::string> names) {
  ArgumentSpec a{NetType::String, maxBytes};
  a.allowed = std::move(names);
  return a;
}
ArgumentSpec IntIn(int32_t lo, int32_t hi) {
  ArgumentSpec a{NetType::Int};
  a.ranged = true;
  a.minInt = lo;
  a.maxInt = hi;
  return a;
}
// A view number of any object or the scene: none is 0 or below.
ArgumentSpec AnyView() { return IntIn(1, std::numeric_limits<int32_t>::max()); }
// The score an elimination hands the killer: the dead player's own plus 5, which saturates
// rather than wraps and so has no bound below the largest int. A negative one would take
// points from the killer.
ArgumentSpec EliminationScore() { return IntIn(0, std::numeric_limits<int32_t>::max()); }
// A powerup as it travels: Health 0, Nitro 1, Shield 2, Coin 3.
ArgumentSpec PowerupCode() { return IntIn(0, 3); }
// A bullet's damage: the cannon's 60 with all eight damage points gives 100.
ArgumentSpec Damage() {
  ArgumentSpec a{NetType::Float};
  a.ranged = true;
  a.minValue = 0.0f;
  a.maxValue = 128.0f;
  return a;
}

void Keep(MessageCatalogue& c, std::string_view method, BufferKind kind, size_t count = 0, std::string slot = {}) {
  MethodSpec& m = c.methods[static_cast<size_t>(c.FindMethod(method))];
  m.buffer = kind;
  m.bufferKeep = count;
  m.bufferSlot = std::move(slot);
}

// A late joiner needs only what each state call last said: the skin, the health, the running
// powerup, whether each object is shown. A room that lived through a thousand deaths replays
// no more than one that just opened. The feed never shows more than six lines.
void KeepForJoiners(MessageCatalogue& c) {
  using B = BufferKind;
  Keep(c, "SwitchSkin", B::LatestPerView);
  Keep(c, "UpdateHealth", B::LatestPerView);
  Keep(c, "PowerupInner", B::LatestPerView);
  Keep(c, "EnableObject", B::LatestPerViewAndFirstArgument);
  Keep(c, "DisableObject", B::LatestPerViewAndFirstArgument, 0, "EnableObject");
  Keep(c, "Message", B::LastPerView, 6);
}

// A health as the owner sends it: a killing hit may take it below zero by one bullet, and
// no upgrade lifts it past 1000.
ArgumentSpec Health() {
  ArgumentSpec a{NetType::Float};
  a.ranged = true;
  a.minValue = -128.0f;
  a.maxValue = 1000.0f;
  return a;
}

MessageCatalogue Build() {
  using T = CallTarget;
  using S = SenderRule;
  MessageCatalogue c;
  c.methods = {
      {"SwitchSkin", {OneOf(32, RoomSkins())}, T::AllBuffered, S::ViewOwner},
      {"Setup", {}, T::All, S::ViewOwner},
      {"UpdateHealth", {Health(), OwnView()}, T::AllBuffered, S::ViewOwner},
      // Sent by the damaged player on the shooter's view.
      {"popupDamage", {Damage(), Vector(), AnyView()}, T::All, S::Anyone},
      {"Die", {AnyView(), AnyView()}, T::All, S::ViewOwner},
      // Sent by the dead player on the killer's view; the dead one must be the sender's.
      {"Elimination", {OwnView(), EliminationScore()}, T::All, S::Anyone},
      {"MuzzleFlash", {OwnView()}, T::All, S::ViewOwner},
      {"EnableObject", {OwnView()}, T::AllBuffered, S::ViewOwner},
      {"DisableObject", {OwnView()}, T::AllBuffered, S::ViewOwner},
      {"Pickup", {AnyView()}, T::All, S::MasterClient},
      // Sent by the pickup's owner, the master client, on the touching player's view.
      {"PowerupInner", {PowerupCode(), Float()}, T::AllBuffered, S::MasterClient},
      {"SetOwner", {OwnView(), Damage()}, T::AllBuffered, S::ViewOwner},
      // A killfeed line: two nicknames of up to 14 characters, a word and two spaces.
      {"Message", {Text(160)}, T::AllBuffered, S::Anyone, kKillfeedView},
      {"PlayNetworkedSound", {OneOf(64, RoomClips()), Float(), Float(), OwnView(), Float(), Float(), Bool()}, T::All,
       S::Anyone,
       kAudioManagerView},
  };
  KeepForJoiners(c);
  c.templates = {
      {kPlayerTemplate, false},        {kPistolBulletTemplate, false}, {kMinigunBulletTemplate, false},
      {kCannonBulletTemplate, false},  {kHitEffectTemplate, false},    {kExplosionTemplate, false},
      {kHealthPickupTemplate, true},   {kShieldPickupTemplate, true},  {kNitroPickupTemplate, true},
      {kCoinPickupTemplate, true},     {kParachuterTemplate, true},
  };
  c.sceneViews = {kAudioManagerView, kKillfeedView};
  c.nicknameMaxCharacters = 14;
  return c;
}

}  // namespace

const std::vector<std::string>& RoomSkins() {
  static const std::vector<std::string> skins = {"Airplane", "Hornet", "Viking", "Space", "Feeshcycle",
                                                 "Lander",   "Sub",    "Roomba", "Intercepter"};
  return skins;
}

const std::vector<std::string>& RoomClips() {
  static const std::vector<std::string> clips = {
      "PistolShot",   "MinigunShot",   "CannonShot",     "MinigunWindUp",   "MinigunWindDown", "EnemyShot",
      "BossShot",     "BulletHit",     "BoundsHit",      "PlayerHit",       "ShieldHit",       "BirdHit",
      "ExplosionSmall", "ExplosionLarge", "PlayerDeath", "PickupHealth",    "PickupShield",    "PickupNitro",
      "PickupCoin",   "Coin",          "UiClick",        "UiHover",         "WorldSlide",      "GameOverCounting",
      "GameOverImpact", "StreakElim0", "StreakElim1",    "StreakElim2",     "StreakElim3",     "StreakElim4",
      "StreakElim5",  "StreakStart",   "StreakEnd",      "Elimination",     "RadioStart1",     "RadioStart2",
      "RadioEnd1",    "RadioEnd2",     "ParachuterCollecting", "ParachuterRescue", "Purchase", "Denied",
      "WaveStart",    "WorldComplete"};
  return clips;
}

const MessageCatalogue& RoomCatalogue() {
  static const MessageCatalogue catalogue = Build();
  return catalogue;
}
