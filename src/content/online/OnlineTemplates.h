#pragma once

#include <array>
#include <string>

class Engine;
struct GameData;
struct GameTemplates;
struct Template;

// The templates the online match creates over the network, registered under the room
// catalogue's names: the player's airplane and the bullet of each gun.
struct OnlineTemplates {
  const Template* player = nullptr;
  std::array<const Template*, 3> bullets{};  // in GunData::kKeys order
  const Template* hitEffect = nullptr;
  const Template* explosion = nullptr;
  const Template* healthPopup = nullptr;  // local only, on the shooter's device
  const Template* killfeedLine = nullptr;  // local only, under the killfeed

  // `gunOverride` (the command line's) replaces the stored gun for the match.
  static OnlineTemplates Register(Engine& engine, const GameData& data, const GameTemplates& run,
                                  const std::string& gunOverride);
};
