#pragma once

#include <string>
#include <vector>

#include "platform/net/wire/MessageCatalogue.h"

// The room traffic of the online match: every remote method with its arguments in wire
// order, its target and who may send it; the templates created over the network; the fixed
// view numbers of the online scene. Client and server use this one table.
const MessageCatalogue& RoomCatalogue();

// The names a room relays and keeps for late joiners: the skins of the hangar and the sound
// clips under "Sounds/" that every device has. Anything else is refused by the server.
const std::vector<std::string>& RoomSkins();
const std::vector<std::string>& RoomClips();

// Fixed view numbers of objects in the online scene.
inline constexpr int32_t kAudioManagerView = 2;
inline constexpr int32_t kKillfeedView = 43;

// Names of the networked templates; content registers templates under these names.
inline constexpr const char* kPlayerTemplate = "MultiplayerPlayer";
inline constexpr const char* kPistolBulletTemplate = "MultiplayerPistolBullet";
inline constexpr const char* kMinigunBulletTemplate = "MultiplayerMinigunBullet";
inline constexpr const char* kCannonBulletTemplate = "MultiplayerCannonBullet";
inline constexpr const char* kHitEffectTemplate = "MultiplayerHitEffect";
inline constexpr const char* kExplosionTemplate = "MultiplayerExplosion";
inline constexpr const char* kHealthPickupTemplate = "OnlineHealthPowerup";
inline constexpr const char* kShieldPickupTemplate = "OnlineShieldPowerup";
inline constexpr const char* kNitroPickupTemplate = "OnlineNitroPowerup";
inline constexpr const char* kCoinPickupTemplate = "OnlineCoinPowerup";
inline constexpr const char* kParachuterTemplate = "OnlineParachuter";
