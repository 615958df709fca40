#pragma once

#include <string>
#include <variant>

#include "platform/net/wire/WireMessages.h"

// What a NetClient reports, in the order it happened.
struct ConnectedToMaster {};  // connected, or back at the master after leaving a room
struct Disconnected {
  std::string reason;
};
struct PlayerLeftRoom {
  wire::PlayerInfo player;  // as it was when it left
};

using NetEvent = std::variant<ConnectedToMaster, Disconnected, wire::JoinFailed, wire::Joined, wire::PlayerEntered,
                              PlayerLeftRoom, wire::MasterSwitched, wire::PlayerNickname, wire::PlayerScore,
                              wire::ObjectCreated, wire::ObjectDestroyed, wire::CallRelay, wire::Positions,
                              wire::LeftRoom, wire::SceneChanged>;
