#pragma once

#include <cstddef>

struct _ENetPeer;

// What the transport holds for one peer: reliable data sent and not yet acknowledged, and
// everything queued behind it. Walks the peer's command lists, so it costs what is queued.
class PeerQueue {
 public:
  static size_t Bytes(const _ENetPeer* peer);
  // A peer slot in the middle of a connection handshake.
  static bool IsHalfOpen(const _ENetPeer* peer);
};
