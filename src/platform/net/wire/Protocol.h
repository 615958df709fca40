#pragma once

#include <cstddef>
#include <cstdint>

// Constants both ends of a connection agree on. Changing any of them changes the protocol:
// raise kProtocolVersion with it.
namespace protocol {

inline constexpr uint8_t kVersion = 6;
inline constexpr uint16_t kDefaultPort = 47650;
// The data of a disconnection that means "gone for good": the server keeps no seat for it.
// Any other (a timeout gives 0) is a drop, and the seat waits for the player to come back.
inline constexpr uint32_t kDisconnectLeaving = 1;

// ENet channels: room events, creations and calls arrive complete and in order; positions
// are state that the next update replaces, so a lost one is simply skipped.
inline constexpr uint8_t kReliableChannel = 0;
inline constexpr uint8_t kPositionChannel = 1;
inline constexpr size_t kChannelCount = 2;

// Each room player number n owns the view numbers [n * kViewsPerPlayer, (n + 1) * kViewsPerPlayer);
// numbers below kViewsPerPlayer belong to the scene. Player numbers grow for the life of a
// room, so the range bounds how many joins a room can take before view numbers overflow.
inline constexpr int32_t kViewsPerPlayer = 10000;
inline constexpr int32_t kMaxPlayerNumber = 214747;
inline constexpr int kMaxViewsPerObject = 64;

inline constexpr int kMaxPlayersPerRoom = 20;
inline constexpr size_t kMaxStringBytes = 255;
inline constexpr size_t kMaxRoomNameBytes = 64;
inline constexpr size_t kMaxTicketBytes = 64;
inline constexpr size_t kMaxArguments = 16;
// Packets are split before this size, so that a large replay never asks the peer to accept
// an unbounded packet.
inline constexpr size_t kMaxPacketBytes = 16 * 1024;

// Positions travel quantised to 1/128 of a unit (and of a unit per second for velocities)
// when they fit in 16 bits; anything larger goes as a full float.
inline constexpr float kPositionStep = 1.0f / 128.0f;

inline int32_t FirstViewOf(int32_t playerNumber) { return playerNumber * kViewsPerPlayer; }
inline int32_t OwnerOfViewRange(int32_t view) { return view / kViewsPerPlayer; }

}  // namespace protocol
