#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/net/wire/MessageCatalogue.h"
#include "platform/net/wire/NetValue.h"

// The messages of the room protocol as plain data. A packet is one or more messages back to
// back, each starting with its type byte; WireCodec turns them into bytes and back.
namespace wire {

// ---- both directions ------------------------------------------------------------------------

// One networked object's transform. Velocity is present only when the sender includes it
// (when it changed, or as a repeat after a change); receivers keep the last one they got.
// The stamp is the owner's clock in milliseconds (wrapping) when the transform was taken:
// arrival times carry the link's jitter, the owner's clock does not. The server passes it on.
struct PositionEntry {
  int32_t view = 0;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool hasVelocity = false;
  glm::vec2 velocity{0.0f};
  bool hasStamp = false;
  uint16_t stamp = 0;
};

struct Positions {
  std::vector<PositionEntry> entries;
};

// ---- client to server -----------------------------------------------------------------------

struct Hello {
  uint8_t protocolVersion = 0;
  std::string appId;
  std::string appVersion;
  uint32_t catalogue = 0;  // MessageCatalogue::Fingerprint
};
struct SetNickname {
  std::string nickname;
};
struct JoinRandom {};
struct CreateRoom {
  std::string name;
  bool visible = true;
  bool open = true;
  uint8_t maxPlayers = 20;
  // While the room holds fewer players than this, the server seats bots to make up the
  // number (simulated by the master client); 0: no bots.
  uint8_t botFill = 0;
};
struct LeaveRoom {};
struct SetScore {
  int32_t score = 0;
  // 0: the sender's own score. The master client names one of the room's bots.
  int32_t player = 0;
};
struct CreateObject {
  uint32_t templateIndex = 0;
  int32_t firstView = 0;
  uint8_t viewCount = 0;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
// Destroy on every device (the owner's network destroy).
struct DestroyObject {
  int32_t view = 0;
};
// The owner removed its own copy: forget the object's buffered traffic, tell nobody.
struct ObjectRemoved {
  int32_t view = 0;
};
// Arguments go with their types, so that the server can check them against the catalogue.
struct CallRequest {
  int32_t view = 0;
  uint32_t method = 0;
  CallTarget target = CallTarget::All;
  std::vector<NetValue> args;
};
struct SceneRequest {
  std::string scene;
};
// Takes the seat another server of the directory reserved under `ticket` (after a Redirect).
struct JoinNamed {
  std::string room;
  std::string ticket;
};

// Back into the seat held since the connection dropped. `received` is how many bytes of the
// seat's reliable stream (everything after the Joined packet) the client has handled, so
// that the server sends on from there.
struct Rejoin {
  std::string room;
  std::string token;
  uint64_t received = 0;
};

using ClientMessage = std::variant<Hello, SetNickname, JoinRandom, CreateRoom, LeaveRoom, SetScore, CreateObject,
                                   DestroyObject, ObjectRemoved, CallRequest, Positions, SceneRequest, JoinNamed,
                                   Rejoin>;

// ---- server to client -----------------------------------------------------------------------

struct PlayerInfo {
  int32_t number = 0;
  std::string nickname;
  int32_t score = 0;
  bool bot = false;  // a seat the server fills and the master client flies
};

struct Welcome {};
struct Refused {
  std::string reason;
};
enum class JoinKind : uint8_t { Random = 0, Create = 1 };
struct JoinFailed {
  JoinKind kind = JoinKind::Random;
  int32_t code = 0;
  std::string message;
};
struct Joined {
  std::string room;
  int32_t you = 0;
  int32_t master = 0;
  uint8_t maxPlayers = 0;
  std::string scene;  // the room's synchronised scene; empty when none was set
  std::vector<PlayerInfo> players;
  // The secret that takes this seat back after a drop, and how long the seat is kept.
  std::string seatToken;
  uint32_t seatHoldMs = 0;
};
struct PlayerEntered {
  PlayerInfo player;
};
struct PlayerLeft {
  int32_t number = 0;
};
struct MasterSwitched {
  int32_t number = 0;
};
struct PlayerNickname {
  int32_t number = 0;
  std::string nickname;
};
struct PlayerScore {
  int32_t number = 0;
  int32_t score = 0;
};
struct ObjectCreated {
  int32_t owner = 0;
  uint32_t templateIndex = 0;
  int32_t firstView = 0;
  uint8_t viewCount = 0;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
struct ObjectDestroyed {
  int32_t view = 0;
};
// Checked by the server; arguments travel without type tags and are read by the
// catalogue's types.
struct CallRelay {
  int32_t view = 0;
  uint32_t method = 0;
  std::vector<NetValue> args;
};
struct LeftRoom {};
struct SceneChanged {
  std::string scene;
};
// The room found or placed for a join lives on another server: connect there and send
// JoinNamed with the room and the ticket of the seat held for us.
struct Redirect {
  JoinKind kind = JoinKind::Random;
  std::string host;
  uint16_t port = 0;
  std::string room;
  std::string ticket;
};

// The seat is back; `received` is how many bytes of the client's reliable stream the server
// had handled, so that the client sends on from there.
struct Rejoined {
  uint64_t received = 0;
};
struct RejoinFailed {
  std::string reason;
};

using ServerMessage = std::variant<Welcome, Refused, JoinFailed, Joined, PlayerEntered, PlayerLeft, MasterSwitched,
                                   PlayerNickname, PlayerScore, ObjectCreated, ObjectDestroyed, CallRelay, Positions,
                                   LeftRoom, SceneChanged, Redirect, Rejoined, RejoinFailed>;

}  // namespace wire
