/*
 * Measures a peer's backlog and tells whether its slot is still in a handshake, both read straight
 * from ENet's own peer structure without changing it.
 */
#include "platform/net/server/PeerQueue.h"

#include <enet/enet.h>

namespace {

size_t Sum(const ENetList& list) {
  size_t total = 0;
  auto* sentinel = const_cast<ENetListNode*>(&list.sentinel);
  for (ENetListNode* node = sentinel->next; node != sentinel; node = node->next) {
    const auto* command = reinterpret_cast<const ENetOutgoingCommand*>(node);
    // Commands without a packet count as 0. Fragments of one packet share it, so adding the
    // packet's full length for each would count it several times.
    total += command->packet ? command->fragmentLength : 0;
  }
  return total;
}

}  // namespace

size_t PeerQueue::Bytes(const ENetPeer* peer) { return Sum(peer->sentReliableCommands) + Sum(peer->outgoingCommands); }

bool PeerQueue::IsHalfOpen(const ENetPeer* peer) {
  switch (peer->state) {
    case ENET_PEER_STATE_CONNECTING:
    case ENET_PEER_STATE_ACKNOWLEDGING_CONNECT:
    case ENET_PEER_STATE_CONNECTION_PENDING:
    case ENET_PEER_STATE_CONNECTION_SUCCEEDED: return true;
    default: return false;
  }
}
