#include "shared/RoomCatalogue.h"

namespace {

ArgumentSpec Int() { return {NetType::Int}; }
ArgumentSpec Float() { return {NetType::Float}; }
ArgumentSpec Bool() { return {NetType::Bool}; }
ArgumentSpec Vector() { return {NetType::Vector3}; }
ArgumentSpec Text(size_t maxBytes) { return {NetType::String, maxBytes}; }
// A view number that the sender must own: its own muzzle, shield or player.
ArgumentSpec OwnView() { return {NetType::Int, 0, true}; }

MessageCatalogue Build() {
  using T = CallTarget;
  using S = SenderRule;
  MessageCatalogue c;
  c.methods = {
      {"SwitchSkin", {Text(32)}, T::AllBuffered, S::ViewOwner},
      {"Setup", {}, T::All, S::ViewOwner},
      {"UpdateHealth", {Float(), Int()}, T::AllBuffered, S::ViewOwner},
      // Sent by the damaged player on the shooter's view.
      {"popupDamage", {Float(), Vector(), Int()}, T::All, S::Anyone},
      {"Die", {Int(), Int()}, T::All, S::ViewOwner},
      // Sent by the dead player on the killer's view; the dead one must be the sender's.
      {"Elimination", {OwnView(), Int()}, T::All, S::Anyone},
      {"MuzzleFlash", {OwnView()}, T::All, S::ViewOwner},
      {"EnableObject", {OwnView()}, T::AllBuffered, S::ViewOwner},
      {"DisableObject", {OwnView()}, T::AllBuffered, S::ViewOwner},
      {"Pickup", {Int()}, T::All, S::ViewOwner},
      // Sent by the pickup's owner, the master client, on the touching player's view.
      {"PowerupInner", {Int(), Float()}, T::AllBuffered, S::MasterClient},
      {"SetOwner", {OwnView(), Float()}, T::AllBuffered, S::ViewOwner},
      // A killfeed line: two nicknames of up to 14 characters, a word and two spaces.
      {"Message", {Text(160)}, T::AllBuffered, S::Anyone, kKillfeedView},
      {"PlayNetworkedSound", {Text(64), Float(), Float(), OwnView(), Float(), Float(), Bool()}, T::All, S::Anyone,
       kAudioManagerView},
  };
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

const MessageCatalogue& RoomCatalogue() {
  static const MessageCatalogue catalogue = Build();
  return catalogue;
}
