#pragma once

#include <cstdint>
#include <string>

#include "platform/net/server/LatencyHistogram.h"

// What a room server has seen. "Forged" messages are well formed but not allowed (checked
// against the catalogue and the room); "stale" ones name a view that has just gone, which
// happens in honest play and is not held against the sender.
struct ServerStats {
  uint64_t connections = 0;
  uint64_t refusedConnections = 0;
  uint64_t packets = 0;
  uint64_t messages = 0;
  uint64_t malformedPackets = 0;
  uint64_t forgedMessages = 0;
  uint64_t staleMessages = 0;
  uint64_t throttledMessages = 0;
  uint64_t floodDisconnects = 0;
  uint64_t refusedNicknames = 0;
  uint64_t evictedCalls = 0;
  uint64_t relayedCalls = 0;
  uint64_t relayedPositions = 0;
  // Creations beyond a player's rate or the object limits, joins beyond the join allowance.
  uint64_t refusedCreations = 0;
  uint64_t refusedJoins = 0;
  // Connections closed for falling too far behind, and half-open slots taken back.
  uint64_t laggingDisconnects = 0;
  uint64_t droppedHalfOpen = 0;
  // Seats held for dropped players, taken back, and released when nobody came back; rejoins
  // refused (a wrong token, or a seat that could not be resumed).
  uint64_t heldSeats = 0;
  uint64_t rejoins = 0;
  uint64_t releasedSeats = 0;
  uint64_t refusedRejoins = 0;
  // UDP datagrams through the server's socket, acknowledgements and pings included.
  uint64_t datagramsSent = 0;
  uint64_t datagramsReceived = 0;
  // Receive to hand-off to the transport, for calls, creations and room events.
  LatencyHistogram relayLatency;
  // Receive to hand-off for positions, which wait for the next position tick by design.
  LatencyHistogram positionLatency;

  std::string Summary() const;
};
