#include "platform/net/server/Relay.h"

#include <algorithm>
#include <cstdio>

#include <enet/enet.h>

#include "platform/log/Log.h"
#include "platform/net/wire/Protocol.h"
#include "platform/net/server/PeerQueue.h"

namespace {

using Stage = ServerConnection::Stage;

// A round's calls are flushed in parts of at least this many recipients (see SendReliable).
constexpr size_t kMinPeersPerFlush = 16;

// Positions are unreliable: keep each packet within one datagram.
constexpr size_t kMaxPositionPacketBytes = 1100;

// Above this much position work in one round, the rooms still due wait for the next round,
// so that calls read meanwhile are not held back by every room's tick at once. Rooms pushed
// back this way keep their later phase, which spreads the ticks of the rooms over the period.
constexpr double kPositionSecondsPerRound = 0.0002;

void SendPacket(ENetPeer* peer, uint8_t channel, const uint8_t* data, size_t size, uint32_t flags) {
  ENetPacket* packet = enet_packet_create(data, size, flags);
  if (packet && enet_peer_send(peer, channel, packet) < 0 && packet->referenceCount == 0) enet_packet_destroy(packet);
}

// Reliable room traffic goes through the seat's stream, which keeps it for a rejoin.
void SendToSeat(ServerConnection& c, const uint8_t* data, size_t size) {
  ENetPacket* packet = enet_packet_create(data, size, ENET_PACKET_FLAG_RELIABLE);
  if (packet && !c.stream.Send(c.peer, protocol::kReliableChannel, packet) && packet->referenceCount == 0)
    enet_packet_destroy(packet);
}

}  // namespace

Relay::Relay(const MessageCatalogue& catalogue, const ServerConfig& config, const ServerClock& clock, ServerStats& stats,
             ConnectionTable& connections, const std::vector<std::unique_ptr<Room>>& rooms)
    : catalogue_(catalogue),
      codec_(catalogue),
      config_(config),
      clock_(clock),
      stats_(stats),
      connections_(connections),
      rooms_(rooms),
      validator_(catalogue) {}

void Relay::Attach(ENetHost* host) {
  host_ = host;
  intervalStart_ = clock_.Now();
}

// ---- room traffic ----------------------------------------------------------------------------

bool Relay::Admit(const MessageValidator::Result& result, ServerConnection& c) {
  switch (result.verdict) {
    case MessageValidator::Verdict::Accepted: return true;
    case MessageValidator::Verdict::Stale: ++stats_.staleMessages; return false;
    case MessageValidator::Verdict::Forged:
      ++stats_.forgedMessages;
      Log::Debug("dropped a message from player " + std::to_string(c.number) + ": " + result.reason);
      return false;
  }
  return false;
}

void Relay::OnCreateObject(ServerConnection& c, const wire::CreateObject& m) {
  Room& room = *c.room;
  if (!Admit(validator_.CheckCreate(room, c.number, m), c)) return;
  // Checked above: the sender's own range, or a bot's the sender speaks for.
  int32_t owner = protocol::OwnerOfViewRange(m.firstView);
  if (!ChargeBot(c, room, owner, 1.0)) return;
  RateLimiter& creations = owner == c.number ? c.creations : room.FindPlayer(owner)->creations;
  creations.Refill(currentReceipt_);
  if (room.ObjectsOf(owner) >= config_.maxObjectsPerPlayer || room.objectCount() >= config_.maxObjectsPerRoom ||
      !creations.Take(1.0)) {
    ++stats_.refusedCreations;
    return;
  }
  // Whatever the others send in answer (a hit's messages) is paid for by this creation.
  for (const Room::Player& p : room.players()) {
    if (p.number == c.number) continue;
    if (ServerConnection* other = FindConnection(connections_, p.connection)) other->messages.Give(config_.answerCredit);
  }
  std::vector<uint8_t> bytes;
  codec_.Encode(wire::ObjectCreated{owner, m.templateIndex, m.firstView, m.viewCount, m.position, m.rotation}, bytes);
  SendToOthers(room, c.number, bytes);
  room.AddObject(owner, m.firstView, m.viewCount, std::move(bytes), catalogue_.templates[m.templateIndex].masterOnly);
  TimeRelay();
}

void Relay::OnDestroyObject(ServerConnection& c, int32_t view, bool tellOthers) {
  Room& room = *c.room;
  if (!Admit(validator_.CheckDestroy(room, c.number, view), c)) return;
  int32_t root = room.FindView(view)->root;
  room.RemoveObject(root);
  if (!tellOthers) return;
  SendToOthers(room, c.number, wire::ObjectDestroyed{root});
  TimeRelay();
}

void Relay::OnCall(ServerConnection& c, wire::CallRequest& m) {
  Room& room = *c.room;
  if (!Admit(validator_.CheckCall(room, c.number, m), c)) return;
  if (const Room::View* target = room.FindView(m.view); target && !ChargeBot(c, room, target->owner, 1.0)) return;
  Room::CallSlot slot = m.target == CallTarget::AllBuffered ? SlotOf(m) : Room::CallSlot{};
  // The arguments move into the relay: the request is not needed after it.
  scratch_.clear();
  codec_.Encode(wire::ServerMessage(wire::CallRelay{m.view, m.method, std::move(m.args)}), scratch_);
  SendToOthers(room, c.number, scratch_);
  ++stats_.relayedCalls;
  TimeRelay();
  if (m.target != CallTarget::AllBuffered) return;
  const Room::View* view = room.FindView(m.view);
  int32_t group = view ? view->root : m.view;
  if (room.BufferCall(group, scratch_, config_.maxBufferedCalls, slot)) ++stats_.evictedCalls;
}

// Traffic the master sends for a bot is paid from the bot's allowance, not the master's: the
// master may send for each bot what one person's client could, and no more.
bool Relay::ChargeBot(ServerConnection& c, Room& room, int32_t owner, double cost) {
  if (owner == c.number) return true;
  Room::Player* bot = room.FindPlayer(owner);
  if (!bot || !bot->bot) return true;
  c.messages.Give(cost);
  bot->messages.Refill(currentReceipt_);
  if (bot->messages.Take(cost)) return true;
  stats_.throttledMessages += static_cast<uint64_t>(cost);
  return false;
}

// Which earlier calls this one replaces for late joiners, as the catalogue says of its method.
Room::CallSlot Relay::SlotOf(const wire::CallRequest& m) const {
  const MethodSpec& method = catalogue_.methods[m.method];
  Room::CallSlot slot{m.view, catalogue_.BufferSlotOf(static_cast<int>(m.method)), 0, 0};
  switch (method.buffer) {
    case BufferKind::All: break;
    case BufferKind::LatestPerView: slot.keep = 1; break;
    case BufferKind::LatestPerViewAndFirstArgument:
      slot.keep = 1;
      slot.argument = std::get<int32_t>(m.args.front());
      break;
    case BufferKind::LastPerView: slot.keep = method.bufferKeep; break;
  }
  return slot;
}

void Relay::OnPositions(ServerConnection& c, const wire::Positions& m) {
  Room& room = *c.room;
  for (const wire::PositionEntry& e : m.entries) {
    if (!Admit(validator_.CheckPosition(room, c.number, e), c)) continue;
    // Queued as the sender's: the sender is the one who needs no copy of it back.
    if (ChargeBot(c, room, room.FindView(e.view)->owner, 1.0)) room.QueuePosition(c.number, e, currentReceipt_);
  }
}

void Relay::OnSceneRequest(ServerConnection& c, const wire::SceneRequest& m) {
  Room& room = *c.room;
  if (room.master() != c.number) {
    ++stats_.forgedMessages;
    return;
  }
  room.scene = m.scene;
  SendToOthers(room, c.number, wire::SceneChanged{m.scene});
  TimeRelay();
}

// ---- replays ------------------------------------------------------------------------------

void Relay::StartReplay(ServerConnection& c, const Room& room) {
  c.replay = {true, 0, room.bufferEnd()};
  replaying_.push_back(c.id);
  StreamReplay(c);
}

void Relay::StreamReplay(ServerConnection& c) {
  if (!c.replay.active) return;
  if (!c.room || c.stage != Stage::InRoom) return EndReplay(c, false);
  size_t inFlight = PeerQueue::Bytes(c.peer);
  while (inFlight < config_.replayWindowBytes) {
    replayPacket_.clear();
    uint64_t sequence = 0;
    while (const std::vector<uint8_t>* bytes = c.room->NextBuffered(c.replay.cursor, c.replay.end, sequence)) {
      if (!replayPacket_.empty() && replayPacket_.size() + bytes->size() > protocol::kMaxPacketBytes) break;
      replayPacket_.insert(replayPacket_.end(), bytes->begin(), bytes->end());
      c.replay.cursor = sequence + 1;
    }
    if (replayPacket_.empty()) return EndReplay(c, true);
    SendToSeat(c, replayPacket_.data(), replayPacket_.size());
    inFlight += replayPacket_.size();
  }
}

void Relay::EndReplay(ServerConnection& c, bool sendHeld) {
  c.replay = {};
  if (sendHeld) {
    for (const auto& packet : c.held) SendToSeat(c, packet.data(), packet.size());
  }
  c.held.clear();
  c.heldBytes = 0;
}

void Relay::StreamReplays() {
  std::erase_if(replaying_, [&](uint32_t id) {
    ServerConnection* c = FindConnection(connections_, id);
    if (!c) return true;
    StreamReplay(*c);
    return !c->replay.active;
  });
}

// ---- sending ---------------------------------------------------------------------------------

void Relay::Send(ServerConnection& c, const wire::ServerMessage& m) {
  scratch_.clear();
  codec_.Encode(m, scratch_);
  outbox_.Queue(c, scratch_.data(), scratch_.size());
}

void Relay::SendToOthers(Room& room, int32_t except, const wire::ServerMessage& m) {
  std::vector<uint8_t> bytes;
  codec_.Encode(m, bytes);
  SendToOthers(room, except, bytes);
}

void Relay::SendToOthers(Room& room, int32_t except, const std::vector<uint8_t>& bytes) {
  bool shared = false;
  ReliableOutbox::Handle handle = 0;
  lastRelayEnd_ = 0;
  for (const Room::Player& p : room.players()) {
    if (p.number == except) continue;
    ServerConnection* other = FindConnection(connections_, p.connection);
    if (!other) continue;
    if (!shared) handle = outbox_.Share(bytes);
    shared = true;
    lastRelayEnd_ = std::max(lastRelayEnd_, outbox_.Queue(*other, handle));
  }
}

void Relay::TimeRelay() { roundReceipts_.push_back({currentReceipt_, lastRelayEnd_}); }

void Relay::SendReliable() {
  auto find = [this](uint32_t id) { return FindConnection(connections_, id); };
  // The round leaves in parts, in the order its messages were read, each part flushed as
  // soon as its recipients' packets are handed over: a room's players hear only their room,
  // so each peer still gets one datagram a round, and the first call read no longer waits
  // for the sends of every room after it. Parts are kept from getting so small that a pass
  // of the flush over every peer costs more than it saves.
  std::stable_sort(roundReceipts_.begin(), roundReceipts_.end(),
                   [](const Receipt& a, const Receipt& b) { return a.sentBy < b.sentBy; });
  size_t timed = 0;
  size_t flushedTo = 0;
  for (size_t i = 0; i < roundReceipts_.size(); ++i) {
    size_t cut = roundReceipts_[i].sentBy;
    bool last = i + 1 == roundReceipts_.size();
    if (!last && roundReceipts_[i + 1].sentBy - flushedTo < kMinPeersPerFlush) continue;
    if (cut > flushedTo) {
      outbox_.SendUpTo(cut, find);
      enet_host_flush(host_);
      flushedTo = cut;
    }
    double sent = clock_.Now();
    for (; timed <= i; ++timed) {
      stats_.relayLatency.Add(sent - roundReceipts_[timed].readAt);
      intervalLatency_.Add(sent - roundReceipts_[timed].readAt);
    }
  }
  roundReceipts_.clear();
  if (!outbox_.empty() || !replaying_.empty()) {
    outbox_.Send(find);
    StreamReplays();
    enet_host_flush(host_);
  }
}

void Relay::SendDuePositions(double now) {
  bool sent = false;
  for (const auto& room : rooms_) {
    if (room->nextPositionTick > now) continue;
    if (sent && clock_.Now() - now > kPositionSecondsPerRound) break;
    SendRoomPositions(*room);
    // Skip ticks that a stall made us miss instead of sending several at once.
    room->nextPositionTick = std::max(room->nextPositionTick + config_.positionTickSeconds, now);
    sent = true;
  }
  if (!sent) return;
  enet_host_flush(host_);
  double flushed = clock_.Now();
  for (double received : positionReceipts_) stats_.positionLatency.Add(flushed - received);
  positionReceipts_.clear();
}

void Relay::SendRoomPositions(Room& room) {
  room.TakePositions(pending_);
  if (pending_.empty()) return;
  // Each entry is encoded once and copied into the packet of every player but its owner.
  entryBytes_.clear();
  entryEnds_.clear();
  ByteWriter entries(entryBytes_);
  for (const Room::PendingPosition& p : pending_) {
    WireCodec::EncodePositionEntry(p.entry, entries);
    entryEnds_.push_back(entryBytes_.size());
  }
  auto entryBegin = [&](size_t k) { return k == 0 ? size_t{0} : entryEnds_[k - 1]; };
  const auto positionsType = static_cast<uint8_t>(wire::ServerMessage(wire::Positions{}).index() + 1);
  for (const Room::Player& p : room.players()) {
    ServerConnection* c = FindConnection(connections_, p.connection);
    // A joiner still reading the replay gets positions once its objects are there.
    if (!c || c->stage != Stage::InRoom || c->replay.active) continue;
    size_t i = 0;
    while (i < pending_.size()) {
      size_t start = i, count = 0, bytes = 0;
      for (size_t k = i; k < pending_.size(); ++k) {
        if (pending_[k].owner == p.number) continue;
        size_t size = entryEnds_[k] - entryBegin(k);
        if (count > 0 && bytes + size > kMaxPositionPacketBytes) break;
        bytes += size;
        ++count;
        i = k + 1;
      }
      if (count == 0) break;
      positionPacket_.clear();
      ByteWriter w(positionPacket_);
      w.U8(positionsType);
      w.VarUint(static_cast<uint32_t>(count));
      for (size_t k = start; k < i; ++k) {
        if (pending_[k].owner == p.number) continue;
        positionPacket_.insert(positionPacket_.end(), entryBytes_.begin() + static_cast<std::ptrdiff_t>(entryBegin(k)),
                               entryBytes_.begin() + static_cast<std::ptrdiff_t>(entryEnds_[k]));
      }
      SendPacket(c->peer, protocol::kPositionChannel, positionPacket_.data(), positionPacket_.size(), 0);
    }
  }
  for (const Room::PendingPosition& e : pending_) positionReceipts_.push_back(e.receivedAt);
  stats_.relayedPositions += pending_.size();
}

void Relay::LogIntervalIfDue(double now) {
  if (now - intervalStart_ >= config_.statsLogSeconds) LogInterval(now);
}

void Relay::LogInterval(double now) {
  char line[160];
  std::snprintf(line, sizeof line, "interval %.1f s: relayed %llu calls, relay p50 %.0f us p99 %.0f us (%llu timed)",
                now - intervalStart_, static_cast<unsigned long long>(stats_.relayedCalls - intervalCallsFrom_),
                intervalLatency_.Percentile(0.5) * 1e6, intervalLatency_.Percentile(0.99) * 1e6,
                static_cast<unsigned long long>(intervalLatency_.count()));
  Log::Debug(line);
  intervalLatency_.Clear();
  intervalCallsFrom_ = stats_.relayedCalls;
  intervalStart_ = now;
}
