/*
 * Runs the server's network loop over one ENet host and ties together the relay, matchmaker, gate
 * and held seats, which share its connections, rooms and statistics by reference. Listen has to
 * create the host first; until then Pump returns at once. A round of Pump waits for packets,
 * handles the events, then sends reliable messages, due positions and, when its time has come,
 * does the housekeeping. A received packet passes from HandleEvent to HandlePacket, which admits
 * and decodes it, and on to HandleMessage, which picks the handler by message type and stage.
 */
#include "platform/net/server/RoomServer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <type_traits>

#include <enet/enet.h>

#include "platform/net/wire/EnetLibrary.h"
#include "platform/net/wire/Protocol.h"

namespace {

using Stage = ServerConnection::Stage;

}  // namespace

// The parts keep references to one another, and members are built in the order the class declares
// them, not the order written here. Keep the two the same when adding a part.
RoomServer::RoomServer(const MessageCatalogue& catalogue, ServerConfig config)
    : catalogue_(catalogue),
      config_(std::move(config)),
      codec_(catalogue_),
      relay_(catalogue_, config_, clock_, stats_, connections_, rooms_),
      matchmaker_(catalogue_, config_, clock_, stats_, rooms_, relay_),
      gate_(catalogue_, config_, clock_, stats_, connections_, relay_, matchmaker_),
      seats_(config_, clock_, stats_, connections_, rooms_, relay_, matchmaker_, gate_) {}

// Peers are told at once without waiting for an answer, and the flush comes before the host and
// its socket go. A connection can be without a peer, hence the check.
RoomServer::~RoomServer() {
  if (host_) {
    for (auto& [id, c] : connections_) {
      if (c->peer) enet_peer_disconnect_now(c->peer, 0);
    }
    enet_host_flush(host_);
    enet_host_destroy(host_);
  }
}

bool RoomServer::Listen(std::string& error) {
  if (!EnetLibrary::Ensure()) {
    error = "the network library could not start";
    return false;
  }
  if (std::string problems = catalogue_.Problems(); !problems.empty()) {
    error = "the room message catalogue is not valid: " + problems;
    return false;
  }
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, config_.bindAddress.c_str()) != 0) {
    error = "'" + config_.bindAddress + "' is not an IPv4 address";
    return false;
  }
  address.port = config_.port;
  // Leaves 64 places beyond the seats for connections not in a room. With 10 rooms of 8 seats that
  // is 144, capped at the highest number of peers ENet can address.
  size_t peers = std::clamp<size_t>(static_cast<size_t>(std::max(config_.maxRooms, 1)) * protocol::kMaxPlayersPerRoom + 64,
                                    64, ENET_PROTOCOL_MAXIMUM_PEER_ID);
  host_ = enet_host_create(&address, peers, protocol::kChannelCount, 0, 0);
  if (!host_) {
    error = "cannot listen on " + config_.bindAddress + ":" + std::to_string(config_.port) +
            " (the port may be in use)";
    return false;
  }
  // Untrusted peers may not make the server hold large packets for them.
  host_->maximumPacketSize = 64 * 1024;
  host_->maximumWaitingData = 256 * 1024;
  // At least 1, because ENet would turn away even the first connection from an address at 0.
  host_->duplicatePeers = static_cast<size_t>(std::max(config_.maxConnectionsPerAddress, 1));
  ENetAddress bound{};
  // With a configured port of 0 the system picks one, so the socket is asked which it got.
  port_ = enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : config_.port;
  stamps_.Attach(host_);
  gate_.Attach(host_);
  nextHousekeeping_ = Now() + config_.positionTickSeconds;
  relay_.Attach(host_);
  // Comes last because a shared directory publishes the bound port and registers this server
  // straight away.
  return matchmaker_.StartDirectory(port_, error);
}

// ---- the loop --------------------------------------------------------------------------------

void RoomServer::Pump(double maxWaitSeconds) {
  if (!host_) return;
  // The exchange reads and clears the request in one step, so one request clears the figures once.
  if (restartLatencies_.exchange(false, std::memory_order_relaxed)) {
    stats_.relayLatency.Clear();
    stats_.positionLatency.Clear();
  }
  // With a tick due in 12.3 ms the wait is 13 ms. Rounding down would turn the last fraction of a
  // millisecond into waits of 0 and spin until the tick; an overdue tick gives 0.
  double untilTick = std::max(0.0, NextTick() - Now());
  auto waitMs = static_cast<uint32_t>(std::ceil(std::min(maxWaitSeconds, untilTick) * 1000.0));
  ENetEvent event;
  int got;
  {
    ReceiptStamps::Active reading(stamps_);
    got = enet_host_service(host_, &event, waitMs);
    stamps_.Settle();
  }
  while (got > 0) {
    HandleEvent(event);
    // Takes the events already queued without reading the socket again, so the loop ends once they
    // are handled.
    got = enet_host_check_events(host_, &event);
  }
  relay_.SendReliable();
  // Positions go after the calls, so that a tick's many datagrams never hold a call back.
  double now = Now();
  relay_.SendDuePositions(now);
  // Sweeps can queue messages after the reliable send above, so they get a send of their own. The
  // next time is counted from now: a late round is not made up for by several quick ones.
  if (now >= nextHousekeeping_) {
    Housekeeping(now);
    nextHousekeeping_ = now + config_.positionTickSeconds;
    relay_.SendReliable();
  }
  TakeDatagramCounts();
}

void RoomServer::TakeDatagramCounts() {
  // ENet's own totals are 32 bits wide; moving them on each round keeps them from wrapping.
  stats_.datagramsSent += host_->totalSentPackets;
  stats_.datagramsReceived += host_->totalReceivedPackets;
  host_->totalSentPackets = 0;
  host_->totalReceivedPackets = 0;
}

void RoomServer::Run(const std::atomic<bool>& stop) {
  using namespace std::chrono;
  while (!stop.load(std::memory_order_relaxed)) {
    double start = Now();
    uint64_t before = stats_.packets;
    // Wake for the first packet, but never stay away longer than a tick, so that a stop
    // request is seen soon.
    Pump(config_.positionTickSeconds);
    if (stats_.packets != before) {
      // Busy: let packets gather so that the next round handles many at once.
      double rest = start + config_.minimumRoundSeconds - Now();
      // With a minimum round of 4 ms, a round that took 1 ms sleeps for 3. A quiet round skips
      // this, having already waited in Pump.
      if (rest > 0.0) std::this_thread::sleep_for(duration<double>(rest));
    }
  }
}

void RoomServer::HandleEvent(const ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: gate_.OnConnect(event.peer); break;
    case ENET_EVENT_TYPE_DISCONNECT:
      // The seat is first offered to be held for a rejoin; the connection is dropped for good when
      // Hold declines.
      if (ServerConnection* c = ConnectionOf(event.peer); c && !seats_.Hold(*c, event.data)) gate_.OnDisconnect(*c);
      break;
    case ENET_EVENT_TYPE_RECEIVE: {
      if (ServerConnection* c = ConnectionOf(event.peer)) {
        // Stamps are on another time base, so the clock's start is taken off. A negative stamp
        // means there is none, and the current time stands in.
        double read = ReceiptStamps::ReadAt(event.packet);
        HandlePacket(*c, event.packet->data, event.packet->dataLength, event.channelID,
                     read >= 0.0 ? read - clock_.start() : Now());
      }
      // ENet leaves a received packet to its receiver, so it is freed even when no connection was
      // found for it.
      enet_packet_destroy(event.packet);
      break;
    }
    case ENET_EVENT_TYPE_NONE: break;
  }
}

// The peer carries the connection's id and not a pointer, so an event for a connection already
// gone finds nothing instead of freed memory.
ServerConnection* RoomServer::ConnectionOf(ENetPeer* peer) {
  return FindConnection(connections_, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data)));
}

void RoomServer::HandlePacket(ServerConnection& c, const uint8_t* data, size_t size, uint8_t channel,
                              double readAt) {
  ++stats_.packets;
  if (c.stage == Stage::Closing) return;
  relay_.SetReceipt(readAt);
  // Counted as the client counts what it sent, whatever becomes of it here, so that a
  // rejoin agrees on where the client's stream stands.
  if (c.stage == Stage::InRoom && channel == protocol::kReliableChannel) c.stream.received += size;
  // Checked before decoding, so that a packet over the allowance costs no decoding.
  if (!gate_.AdmitPacket(c, size)) return;
  if (!codec_.DecodeClientPacket(data, size, decoded_)) {
    ++stats_.malformedPackets;
    return;
  }
  for (wire::ClientMessage& m : decoded_) {
    // Handling one message can close the connection; the rest of its packet is then dropped.
    if (c.stage == Stage::Closing) return;
    bool isPositions = std::holds_alternative<wire::Positions>(m);
    // Positions belong on their channel and everything else on the reliable one.
    if (isPositions != (channel == protocol::kPositionChannel)) {
      // Stops at the misplaced message, but those before it in the packet have already taken
      // effect.
      ++stats_.malformedPackets;
      return;
    }
    // A batch of 12 positions costs as much as 12 messages, and an empty one still costs 1.
    double cost = isPositions ? static_cast<double>(std::max<size_t>(1, std::get<wire::Positions>(m).entries.size())) : 1.0;
    if (!gate_.AdmitMessage(c, cost)) continue;
    HandleMessage(c, m);
  }
}

// Before the hello nothing else is accepted, and another message first gets the connection
// refused.
void RoomServer::HandleMessage(ServerConnection& c, wire::ClientMessage& message) {
  if (c.stage == Stage::AwaitingHello) {
    if (auto* hello = std::get_if<wire::Hello>(&message)) return gate_.OnHello(c, *hello);
    ++stats_.forgedMessages;
    return gate_.Refuse(c, "say hello first");
  }
  std::visit(
      [&](auto& m) {
        using T = std::decay_t<decltype(m)>;
        // The order of the branches matters: those above the stage check also run in the lobby and
        // check the stage themselves where they need to, while those below can count on a room.
        if constexpr (std::is_same_v<T, wire::Hello>) ++stats_.forgedMessages;
        else if constexpr (std::is_same_v<T, wire::SetNickname>) matchmaker_.OnNickname(c, m);
        else if constexpr (std::is_same_v<T, wire::JoinRandom>) matchmaker_.OnJoinRandom(c);
        else if constexpr (std::is_same_v<T, wire::CreateRoom>) matchmaker_.OnCreateRoom(c, m);
        else if constexpr (std::is_same_v<T, wire::LeaveRoom>) {
          if (c.stage == Stage::InRoom) {
            matchmaker_.LeaveRoom(c);
            relay_.Send(c, wire::LeftRoom{});
          }
        } else if constexpr (std::is_same_v<T, wire::SetScore>) matchmaker_.OnScore(c, m);
        else if constexpr (std::is_same_v<T, wire::JoinNamed>) matchmaker_.OnJoinNamed(c, m);
        else if constexpr (std::is_same_v<T, wire::Rejoin>) seats_.OnRejoin(c, m);
        else if (c.stage != Stage::InRoom) {
          // Room traffic that crossed a leave on the way: nothing to do with it.
          ++stats_.staleMessages;
        } else if constexpr (std::is_same_v<T, wire::CreateObject>) relay_.OnCreateObject(c, m);
        else if constexpr (std::is_same_v<T, wire::DestroyObject>) relay_.OnDestroyObject(c, m.view, true);
        else if constexpr (std::is_same_v<T, wire::ObjectRemoved>) relay_.OnDestroyObject(c, m.view, false);
        else if constexpr (std::is_same_v<T, wire::CallRequest>) relay_.OnCall(c, m);
        else if constexpr (std::is_same_v<T, wire::Positions>) relay_.OnPositions(c, m);
        else if constexpr (std::is_same_v<T, wire::SceneRequest>) relay_.OnSceneRequest(c, m);
      },
      message);
}

double RoomServer::NextTick() const {
  double next = nextHousekeeping_;
  for (const auto& room : rooms_) next = std::min(next, room->nextPositionTick);
  return next;
}

// The directory is told last, so that it hears of rooms and seats as the sweeps have left them.
void RoomServer::Housekeeping(double now) {
  gate_.Sweep(now);
  seats_.Sweep(now);
  relay_.LogIntervalIfDue(now);
  matchmaker_.TickDirectory(now);
}
