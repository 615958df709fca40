#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/server/RateLimiter.h"
#include "platform/net/server/SeatStream.h"
#include "platform/net/server/ServerConfig.h"

struct _ENetPeer;
class Room;

// One client of the room server, from its ENet connection to its disconnection.
struct ServerConnection {
  enum class Stage {
    AwaitingHello,  // connected; must name its application, version and catalogue first
    Lobby,          // at the master: may set a nickname, join or create a room
    InRoom,
    Held,           // its connection dropped: the seat waits for it (no peer) until heldUntil
    Closing,        // being disconnected; whatever it still sends is ignored
  };

  ServerConnection(uint32_t id, _ENetPeer* peer, double now, const ServerConfig& config)
      : id(id),
        peer(peer),
        connectedAt(now),
        messages(config.messagesPerSecond, config.messageBurst),
        bytes(config.bytesPerSecond, config.byteBurst),
        flood(config.messagesPerSecond * 0.1, config.floodAllowance),
        joins(config.joinBytesPerSecond, config.joinByteBurst),
        creations(config.creationsPerSecond, config.creationBurst),
        stream(config.seatStreamBytes) {}

  uint32_t id;
  _ENetPeer* peer;
  double connectedAt;
  Stage stage = Stage::AwaitingHello;
  std::string nickname;
  int32_t score = 0;
  Room* room = nullptr;
  int32_t number = 0;  // room player number while in a room
  double heldUntil = 0.0;
  RateLimiter messages;
  RateLimiter bytes;
  // Refused messages beyond what it forgives: running dry closes the connection.
  RateLimiter flood;
  // Replay bytes a join may cost.
  RateLimiter joins;
  RateLimiter creations;
  SeatStream stream;
  // Reliable messages of this round, sent as packets at the end of the round.
  std::vector<uint8_t> outgoing;
  std::vector<std::vector<uint8_t>> readyPackets;

  // The room's buffer as it was at the join, sent a window at a time. Room traffic meanwhile
  // waits in `held`, so that the joiner sees everything in the order it happened.
  struct Replay {
    bool active = false;
    uint64_t cursor = 0;
    uint64_t end = 0;
  };
  Replay replay;
  std::vector<std::vector<uint8_t>> held;  // whole packets, in order
  size_t heldBytes = 0;
};
