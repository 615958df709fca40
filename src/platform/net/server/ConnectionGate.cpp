/*
 * Admits peers, meters what they send and closes them again. A new connection gets an id stored in
 * its ENet peer, then waits for a hello that must match the server's protocol, application,
 * version and catalogue before it reaches the lobby. Packets are charged by size and messages by
 * cost; what exceeds the allowance is dropped and draws on a flood allowance, which closes the
 * connection when it runs out. Attach must come before Sweep, which walks the host's peer slots.
 * Close only starts the disconnection; OnDisconnect removes the table entry.
 */
#include "platform/net/server/ConnectionGate.h"

#include <algorithm>

#include <enet/enet.h>

#include "platform/log/Log.h"
#include "platform/net/wire/Protocol.h"
#include "platform/net/server/PeerQueue.h"

namespace {

using Stage = ServerConnection::Stage;

}  // namespace

ConnectionGate::ConnectionGate(const MessageCatalogue& catalogue, const ServerConfig& config, const ServerClock& clock,
                               ServerStats& stats, ConnectionTable& connections, Relay& relay,
                               RoomMatchmaker& matchmaker)
    : config_(config),
      clock_(clock),
      stats_(stats),
      connections_(connections),
      relay_(relay),
      matchmaker_(matchmaker),
      fingerprint_(catalogue.Fingerprint()) {}

void ConnectionGate::Attach(ENetHost* host) {
  host_ = host;
  // One entry per peer slot, indexed like the host's peers; -1 marks a slot that is not half-open.
  halfOpenSince_.assign(host_->peerCount, -1.0);
}

void ConnectionGate::OnConnect(ENetPeer* peer) {
  uint32_t id = nextConnectionId_++;
  // The id itself is kept in the pointer, not an address. Ids start at 1, so null can stand for no
  // connection.
  peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  // In milliseconds: unacknowledged reliable data ends the connection after 3 seconds at the
  // earliest and about 10 at the latest.
  enet_peer_timeout(peer, 32, 3000, 10000);
  connections_[id] = std::make_unique<ServerConnection>(id, peer, clock_.Now(), config_);
  ++stats_.connections;
}

void ConnectionGate::OnDisconnect(ServerConnection& c) {
  // A lost connection counts as leaving.
  if (c.stage == Stage::InRoom) matchmaker_.LeaveRoom(c);
  c.peer->data = nullptr;
  // Comes last because it destroys `c`.
  connections_.erase(c.id);
}

bool ConnectionGate::AdmitPacket(ServerConnection& c, size_t size) {
  double now = relay_.receipt();
  // All three allowances are refilled here, once per packet; AdmitMessage only takes from them, so
  // it relies on this call coming first.
  c.messages.Refill(now);
  c.bytes.Refill(now);
  c.flood.Refill(now);
  if (c.bytes.Take(static_cast<double>(size))) return true;
  ++stats_.throttledMessages;
  // A dropped packet costs one unit of the flood allowance whatever its size. After a false result
  // the connection may already be closing.
  if (!c.flood.Take(1.0)) CloseFlooding(c);
  return false;
}

bool ConnectionGate::AdmitMessage(ServerConnection& c, double cost) {
  stats_.messages += static_cast<uint64_t>(cost);
  if (c.messages.Take(cost)) return true;
  stats_.throttledMessages += static_cast<uint64_t>(cost);
  if (!c.flood.Take(cost)) CloseFlooding(c);
  return false;
}

void ConnectionGate::CloseFlooding(ServerConnection& c) {
  ++stats_.floodDisconnects;
  Log::Warning("closing connection " + std::to_string(c.id) + ": flooding");
  Close(c, false);
}

void ConnectionGate::OnHello(ServerConnection& c, const wire::Hello& m) {
  if (m.protocolVersion != protocol::kVersion)
    return Refuse(c, "protocol version " + std::to_string(m.protocolVersion) + " is not served here (this server speaks " +
                         std::to_string(protocol::kVersion) + ")");
  if (m.appId != config_.appId) return Refuse(c, "this server does not serve the application '" + m.appId + "'");
  if (m.appVersion != config_.appVersion)
    return Refuse(c, "version " + m.appVersion + " is not served here (this server runs " + config_.appVersion + ")");
  if (m.catalogue != fingerprint_) return Refuse(c, "the room messages of this build differ from the server's");
  c.stage = Stage::Lobby;
  relay_.Send(c, wire::Welcome{});
}

void ConnectionGate::Refuse(ServerConnection& c, const std::string& reason) {
  ++stats_.refusedConnections;
  relay_.Send(c, wire::Refused{reason});
  Close(c, true);
}

void ConnectionGate::Close(ServerConnection& c, bool flushFirst) {
  // The room is left while the stage still says so. Once it is Closing, the later OnDisconnect
  // does not leave a second time.
  if (c.stage == Stage::InRoom) matchmaker_.LeaveRoom(c);
  c.stage = Stage::Closing;
  relay_.EndReplay(c, false);
  if (flushFirst) {
    relay_.SendNow(c);
    // ENet delivers the packets already queued before it disconnects, so a refusal's reason can
    // still arrive; the other branch discards them.
    enet_peer_disconnect_later(c.peer, 0);
  } else {
    relay_.Drop(c);
    enet_peer_disconnect(c.peer, 0);
  }
}

// ---- sweeps -----------------------------------------------------------------------------------

void ConnectionGate::Sweep(double now) {
  SweepLateHellos(now);
  SweepQueues();
  SweepHalfOpen(now);
}

void ConnectionGate::SweepLateHellos(double now) {
  // Gathered first, so that the table is not walked while connections are being closed.
  std::vector<ServerConnection*> late;
  for (auto& [id, c] : connections_) {
    if (c->stage == Stage::AwaitingHello && now - c->connectedAt > config_.helloTimeoutSeconds) late.push_back(c.get());
  }
  for (ServerConnection* c : late) Refuse(*c, "no hello in time");
}

void ConnectionGate::SweepQueues() {
  std::vector<ServerConnection*> behind;
  for (auto& [id, c] : connections_) {
    // A closing connection is skipped, so it is not counted and closed again on each sweep.
    if (c->stage == Stage::Closing || !c->peer) continue;
    if (PeerQueue::Bytes(c->peer) + c->heldBytes > config_.maxQueuedBytes) behind.push_back(c.get());
  }
  for (ServerConnection* c : behind) {
    ++stats_.laggingDisconnects;
    Log::Warning("closing connection " + std::to_string(c->id) + ": too far behind");
    // Without flushing: the disconnection drops what the transport holds for it.
    Close(*c, false);
  }
}

void ConnectionGate::SweepHalfOpen(double now) {
  size_t free = 0;
  halfOpen_.clear();
  for (size_t i = 0; i < host_->peerCount; ++i) {
    ENetPeer* peer = &host_->peers[i];
    if (!PeerQueue::IsHalfOpen(peer)) {
      halfOpenSince_[i] = -1.0;
      if (peer->state == ENET_PEER_STATE_DISCONNECTED) ++free;
      continue;
    }
    // Timed from the first sweep that sees the slot half-open, so the real wait can be longer by
    // up to one sweep.
    if (halfOpenSince_[i] < 0.0) halfOpenSince_[i] = now;
    if (now - halfOpenSince_[i] > config_.halfOpenTimeoutSeconds) {
      // The reset frees the slot at once, without a disconnect event, hence the count below.
      enet_peer_reset(peer);
      halfOpenSince_[i] = -1.0;
      ++stats_.droppedHalfOpen;
      ++free;
      continue;
    }
    halfOpen_.push_back({halfOpenSince_[i], i});
  }
  // Under a flood of requests, the oldest unfinished handshakes make way for new players.
  size_t reserve = static_cast<size_t>(std::max(config_.freeSlotReserve, 0));
  if (free >= reserve || halfOpen_.empty()) return;
  // With a reserve of 4, 1 slot free and 5 handshakes pending, 3 are dropped.
  size_t drop = std::min(reserve - free, halfOpen_.size());
  // Pairs compare by start time first, so the oldest handshakes come to the front; only those to
  // be dropped need sorting.
  std::partial_sort(halfOpen_.begin(), halfOpen_.begin() + static_cast<std::ptrdiff_t>(drop), halfOpen_.end());
  for (size_t k = 0; k < drop; ++k) {
    enet_peer_reset(&host_->peers[halfOpen_[k].second]);
    halfOpenSince_[halfOpen_[k].second] = -1.0;
    ++stats_.droppedHalfOpen;
  }
}
