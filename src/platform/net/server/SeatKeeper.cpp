#include "platform/net/server/SeatKeeper.h"

#include <enet/enet.h>

#include "platform/log/Log.h"
#include "platform/net/wire/Protocol.h"

namespace {

using Stage = ServerConnection::Stage;

}  // namespace

SeatKeeper::SeatKeeper(const ServerConfig& config, const ServerClock& clock, ServerStats& stats,
                       ConnectionTable& connections, const std::vector<std::unique_ptr<Room>>& rooms, Relay& relay,
                       RoomMatchmaker& matchmaker, ConnectionGate& gate)
    : config_(config),
      clock_(clock),
      stats_(stats),
      connections_(connections),
      rooms_(rooms),
      relay_(relay),
      matchmaker_(matchmaker),
      gate_(gate) {}

bool SeatKeeper::Hold(ServerConnection& c, uint32_t disconnectData) {
  // A client that says goodbye is gone for good; one still reading its replay has nothing
  // on screen worth coming back to.
  if (config_.seatHoldSeconds <= 0.0 || disconnectData == protocol::kDisconnectLeaving || c.stage != Stage::InRoom ||
      !c.room || c.replay.active || !c.stream.recording())
    return false;
  c.peer->data = nullptr;
  c.peer = nullptr;
  c.stage = Stage::Held;
  c.heldUntil = clock_.Now() + config_.seatHoldSeconds;
  Room& room = *c.room;
  // Pickups and the room's other master work must not wait for someone who may not return.
  if (room.SetAway(c.number, true)) relay_.SendToOthers(room, 0, wire::MasterSwitched{room.master()});
  ++stats_.heldSeats;
  Log::Info("player " + std::to_string(c.number) + " of room '" + room.name() + "' dropped; seat held");
  return true;
}

void SeatKeeper::OnRejoin(ServerConnection& c, const wire::Rejoin& m) {
  if (c.stage != Stage::Lobby) return Refuse(c, "already in a room");
  Room* room = nullptr;
  for (const auto& r : rooms_) {
    if (r->name() == m.room) room = r.get();
  }
  Room::Player* seat = room ? room->FindByToken(m.token) : nullptr;
  ServerConnection* old = seat ? FindConnection(connections_, seat->connection) : nullptr;
  if (!old || old == &c) {
    ++stats_.refusedRejoins;
    return Refuse(c, "no seat is held for you");
  }
  // What this round holds for the seat goes into its stream before the stream moves.
  relay_.SendNow(*old);
  std::vector<ENetPacket*> missed;
  if (!old->stream.Since(m.received, missed)) {
    // More went past than the seat keeps: it cannot come back whole, so it goes as a leave.
    ++stats_.refusedRejoins;
    Release(*old);
    return Refuse(c, "too much happened while you were away");
  }
  c.stage = Stage::InRoom;
  c.room = room;
  c.number = seat->number;
  c.nickname = seat->nickname;
  c.score = seat->score;
  seat->connection = c.id;
  // The answer goes alone, outside the stream; then whatever the client missed, then the
  // stream goes on where it was.
  relay_.SendNow(c);
  relay_.Send(c, wire::Rejoined{old->stream.received});
  relay_.SendNow(c);
  c.stream = std::move(old->stream);
  for (ENetPacket* packet : missed) enet_peer_send(c.peer, protocol::kReliableChannel, packet);
  Retire(*old);
  if (room->SetAway(c.number, false)) relay_.SendToOthers(*room, 0, wire::MasterSwitched{room->master()});
  ++stats_.rejoins;
  Log::Info("player " + std::to_string(c.number) + " of room '" + room->name() + "' is back in its seat");
}

void SeatKeeper::Refuse(ServerConnection& c, const std::string& reason) {
  relay_.Send(c, wire::RejoinFailed{reason});
}

void SeatKeeper::Retire(ServerConnection& old) {
  if (old.stage == Stage::Held) {
    connections_.erase(old.id);
    return;
  }
  // The old connection has not noticed it is dead yet: it leaves the seat without a leave.
  old.stage = Stage::Lobby;
  old.room = nullptr;
  old.number = 0;
  old.stream = SeatStream(config_.seatStreamBytes);
  gate_.Close(old, false);
}

void SeatKeeper::Release(ServerConnection& seat) {
  ++stats_.releasedSeats;
  Log::Info("player " + std::to_string(seat.number) + " did not come back; the seat is released");
  matchmaker_.LeaveRoom(seat);
  if (seat.stage == Stage::Lobby && !seat.peer) {
    connections_.erase(seat.id);
    return;
  }
  if (seat.peer) gate_.Close(seat, false);
}

void SeatKeeper::Sweep(double now) {
  std::vector<ServerConnection*> due;
  for (auto& [id, c] : connections_) {
    if (c->stage == Stage::Held && c->heldUntil <= now) due.push_back(c.get());
  }
  for (ServerConnection* c : due) Release(*c);
}
