#pragma once

struct GameData;

// The arena's pickups: the online health, shield, nitro and coin powerups and the online
// parachuter, registered under the room catalogue's names (first call only), and the
// spawner through which the room's master client places them at the arena's pickup points.
void BuildOnlinePickups(const GameData& data);
