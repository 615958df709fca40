#include "platform/net/server/RoomServer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <type_traits>

#include <enet/enet.h>

#include "platform/log/Log.h"
#include "platform/net/wire/EnetLibrary.h"
#include "platform/net/wire/Protocol.h"
#include "platform/net/wire/Utf8.h"
#include "platform/net/server/PeerQueue.h"

namespace {

using Stage = ServerConnection::Stage;

// Codes of wire::JoinFailed.
constexpr int32_t kNoRoomFound = 1;
constexpr int32_t kNameTaken = 2;
constexpr int32_t kServerFull = 3;
constexpr int32_t kBadRoomOptions = 4;
constexpr int32_t kNotAtMaster = 5;
constexpr int32_t kJoiningTooOften = 6;

// A round's calls are flushed in parts of at least this many recipients (see SendReliable).
constexpr size_t kMinPeersPerFlush = 16;

// Positions are unreliable: keep each packet within one datagram.
constexpr size_t kMaxPositionPacketBytes = 1100;

template <class T>
std::vector<uint8_t> Encoded(const T& message) {
  std::vector<uint8_t> bytes;
  WireCodec::Encode(wire::ServerMessage(message), bytes);
  return bytes;
}

// Above this much position work in one round, the rooms still due wait for the next round,
// so that calls read meanwhile are not held back by every room's tick at once. Rooms pushed
// back this way keep their later phase, which spreads the ticks of the rooms over the period.
constexpr double kPositionSecondsPerRound = 0.0002;

void SendPacket(ENetPeer* peer, uint8_t channel, const uint8_t* data, size_t size, uint32_t flags) {
  ENetPacket* packet = enet_packet_create(data, size, flags);
  if (packet && enet_peer_send(peer, channel, packet) < 0 && packet->referenceCount == 0) enet_packet_destroy(packet);
}

double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

RoomServer::RoomServer(const MessageCatalogue& catalogue, ServerConfig config)
    : catalogue_(catalogue),
      config_(std::move(config)),
      codec_(catalogue_),
      validator_(catalogue_),
      fingerprint_(catalogue_.Fingerprint()) {
  startTime_ = SteadySeconds();
}

RoomServer::~RoomServer() {
  if (host_) {
    for (auto& [id, c] : connections_) enet_peer_disconnect_now(c->peer, 0);
    enet_host_flush(host_);
    enet_host_destroy(host_);
  }
}

double RoomServer::Now() const { return SteadySeconds() - startTime_; }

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
  host_->duplicatePeers = static_cast<size_t>(std::max(config_.maxConnectionsPerAddress, 1));
  halfOpenSince_.assign(host_->peerCount, -1.0);
  ENetAddress bound{};
  port_ = enet_socket_get_address(host_->socket, &bound) == 0 ? bound.port : config_.port;
  stamps_.Attach(host_);
  nextHousekeeping_ = Now() + config_.positionTickSeconds;
  intervalStart_ = Now();
  return StartDirectory(error);
}

bool RoomServer::StartDirectory(std::string& error) {
  int capacity = std::max(config_.maxRooms, 1) * protocol::kMaxPlayersPerRoom;
  local_ = std::make_unique<LocalRoomDirectory>(rooms_, capacity);
  directory_ = local_.get();
  if (config_.directory.empty()) return true;
  const std::string scheme = "redis://";
  std::string rest = config_.directory.rfind(scheme, 0) == 0 ? config_.directory.substr(scheme.size()) : "";
  auto colon = rest.rfind(':');
  int redisPort = 0;
  if (colon != std::string::npos) redisPort = std::atoi(rest.c_str() + colon + 1);
  if (colon == std::string::npos || colon == 0 || redisPort <= 0 || redisPort > 65535) {
    error = "the directory must be given as redis://HOST:PORT, got '" + config_.directory + "'";
    return false;
  }
  RedisRoomDirectory::Settings settings;
  settings.redisHost = rest.substr(0, colon);
  settings.redisPort = static_cast<uint16_t>(redisPort);
  settings.publicHost = config_.publicHost.empty() ? config_.bindAddress : config_.publicHost;
  settings.publicPort = config_.publicPort != 0 ? config_.publicPort : port_;
  settings.capacitySeats = capacity;
  settings.heartbeatSeconds = config_.directoryHeartbeatSeconds;
  settings.expirySeconds = config_.directoryExpirySeconds;
  redis_ = std::make_unique<RedisRoomDirectory>(settings, *local_);
  directory_ = redis_.get();
  // Registers at once, so that the first joins already find this server.
  directory_->Tick(Now(), {}, 0);
  return true;
}

RoomDirectory::RoomEntry RoomServer::EntryOf(const Room& room) {
  return {room.name(), room.visible(), room.open(), static_cast<int>(room.players().size()), room.maxPlayers()};
}

Room& RoomServer::OpenRoom(const std::string& name, bool visible, bool open, int maxPlayers) {
  rooms_.push_back(std::make_unique<Room>(name, visible, open, maxPlayers));
  rooms_.back()->nextPositionTick = Now() + config_.positionTickSeconds;
  Log::Debug("room '" + name + "' created");
  return *rooms_.back();
}

const Room* RoomServer::FindRoom(const std::string& name) const {
  for (const auto& r : rooms_) {
    if (r->name() == name) return r.get();
  }
  return nullptr;
}

Room* RoomServer::FindRoomByName(const std::string& name) {
  return const_cast<Room*>(static_cast<const RoomServer*>(this)->FindRoom(name));
}

// ---- the loop --------------------------------------------------------------------------------

void RoomServer::Pump(double maxWaitSeconds) {
  if (!host_) return;
  if (restartLatencies_.exchange(false, std::memory_order_relaxed)) {
    stats_.relayLatency.Clear();
    stats_.positionLatency.Clear();
  }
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
    got = enet_host_check_events(host_, &event);
  }
  SendReliable();
  // Positions go after the calls, so that a tick's many datagrams never hold a call back.
  double now = Now();
  SendDuePositions(now);
  if (now >= nextHousekeeping_) {
    Housekeeping(now);
    nextHousekeeping_ = now + config_.positionTickSeconds;
    SendReliable();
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
      if (rest > 0.0) std::this_thread::sleep_for(duration<double>(rest));
    }
  }
}

void RoomServer::HandleEvent(const ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: HandleConnect(event.peer); break;
    case ENET_EVENT_TYPE_DISCONNECT: HandleDisconnect(event.peer); break;
    case ENET_EVENT_TYPE_RECEIVE: {
      if (ServerConnection* c = ConnectionOf(event.peer)) {
        double read = ReceiptStamps::ReadAt(event.packet);
        HandlePacket(*c, event.packet->data, event.packet->dataLength, event.channelID,
                     read >= 0.0 ? read - startTime_ : Now());
      }
      enet_packet_destroy(event.packet);
      break;
    }
    case ENET_EVENT_TYPE_NONE: break;
  }
}

void RoomServer::HandleConnect(ENetPeer* peer) {
  uint32_t id = nextConnectionId_++;
  peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  enet_peer_timeout(peer, 32, 3000, 10000);
  connections_[id] = std::make_unique<ServerConnection>(id, peer, Now(), config_);
  ++stats_.connections;
}

void RoomServer::HandleDisconnect(ENetPeer* peer) {
  ServerConnection* c = ConnectionOf(peer);
  if (!c) return;
  // A lost connection counts as leaving.
  if (c->stage == Stage::InRoom) LeaveRoom(*c);
  peer->data = nullptr;
  connections_.erase(c->id);
}

ServerConnection* RoomServer::ConnectionOf(ENetPeer* peer) {
  return ConnectionById(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(peer->data)));
}

ServerConnection* RoomServer::ConnectionById(uint32_t id) {
  auto it = connections_.find(id);
  return it == connections_.end() ? nullptr : it->second.get();
}

void RoomServer::HandlePacket(ServerConnection& c, const uint8_t* data, size_t size, uint8_t channel,
                              double readAt) {
  ++stats_.packets;
  if (c.stage == Stage::Closing) return;
  currentReceipt_ = readAt;
  c.messages.Refill(currentReceipt_);
  c.bytes.Refill(currentReceipt_);
  c.flood.Refill(currentReceipt_);
  if (!c.bytes.Take(static_cast<double>(size))) {
    ++stats_.throttledMessages;
    if (!c.flood.Take(1.0)) {
      ++stats_.floodDisconnects;
      Log::Warning("closing connection " + std::to_string(c.id) + ": flooding");
      Close(c, false);
    }
    return;
  }
  if (!codec_.DecodeClientPacket(data, size, decoded_)) {
    ++stats_.malformedPackets;
    return;
  }
  for (wire::ClientMessage& m : decoded_) {
    if (c.stage == Stage::Closing) return;
    bool isPositions = std::holds_alternative<wire::Positions>(m);
    // Positions belong on their channel and everything else on the reliable one.
    if (isPositions != (channel == protocol::kPositionChannel)) {
      ++stats_.malformedPackets;
      return;
    }
    double cost = isPositions ? static_cast<double>(std::max<size_t>(1, std::get<wire::Positions>(m).entries.size())) : 1.0;
    stats_.messages += static_cast<uint64_t>(cost);
    if (!c.messages.Take(cost)) {
      stats_.throttledMessages += static_cast<uint64_t>(cost);
      if (!c.flood.Take(cost)) {
        ++stats_.floodDisconnects;
        Log::Warning("closing connection " + std::to_string(c.id) + ": flooding");
        Close(c, false);
      }
      continue;
    }
    HandleMessage(c, m);
  }
}

void RoomServer::HandleMessage(ServerConnection& c, wire::ClientMessage& message) {
  if (c.stage == Stage::AwaitingHello) {
    if (auto* hello = std::get_if<wire::Hello>(&message)) return OnHello(c, *hello);
    ++stats_.forgedMessages;
    return Refuse(c, "say hello first");
  }
  std::visit(
      [&](auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, wire::Hello>) ++stats_.forgedMessages;
        else if constexpr (std::is_same_v<T, wire::SetNickname>) OnNickname(c, m);
        else if constexpr (std::is_same_v<T, wire::JoinRandom>) OnJoinRandom(c);
        else if constexpr (std::is_same_v<T, wire::CreateRoom>) OnCreateRoom(c, m);
        else if constexpr (std::is_same_v<T, wire::LeaveRoom>) {
          if (c.stage == Stage::InRoom) {
            LeaveRoom(c);
            Send(c, wire::LeftRoom{});
          }
        } else if constexpr (std::is_same_v<T, wire::SetScore>) OnScore(c, m);
        else if constexpr (std::is_same_v<T, wire::JoinNamed>) OnJoinNamed(c, m);
        else if (c.stage != Stage::InRoom) {
          // Room traffic that crossed a leave on the way: nothing to do with it.
          ++stats_.staleMessages;
        } else if constexpr (std::is_same_v<T, wire::CreateObject>) OnCreateObject(c, m);
        else if constexpr (std::is_same_v<T, wire::DestroyObject>) OnDestroyObject(c, m.view, true);
        else if constexpr (std::is_same_v<T, wire::ObjectRemoved>) OnDestroyObject(c, m.view, false);
        else if constexpr (std::is_same_v<T, wire::CallRequest>) OnCall(c, m);
        else if constexpr (std::is_same_v<T, wire::Positions>) OnPositions(c, m);
        else if constexpr (std::is_same_v<T, wire::SceneRequest>) OnSceneRequest(c, m);
      },
      message);
}

// ---- connection and matchmaking ------------------------------------------------------------

void RoomServer::OnHello(ServerConnection& c, const wire::Hello& m) {
  if (m.protocolVersion != protocol::kVersion)
    return Refuse(c, "protocol version " + std::to_string(m.protocolVersion) + " is not served here (this server speaks " +
                         std::to_string(protocol::kVersion) + ")");
  if (m.appId != config_.appId) return Refuse(c, "this server does not serve the application '" + m.appId + "'");
  if (m.appVersion != config_.appVersion)
    return Refuse(c, "version " + m.appVersion + " is not served here (this server runs " + config_.appVersion + ")");
  if (m.catalogue != fingerprint_) return Refuse(c, "the room messages of this build differ from the server's");
  c.stage = Stage::Lobby;
  Send(c, wire::Welcome{});
}

void RoomServer::OnNickname(ServerConnection& c, const wire::SetNickname& m) {
  // The menu sends a name on every keystroke; a bad one is refused, not held against anyone.
  if (!Utf8::IsValidNickname(m.nickname, catalogue_.nicknameMaxCharacters)) {
    ++stats_.refusedNicknames;
    return;
  }
  c.nickname = m.nickname;
  if (c.stage != Stage::InRoom) return;
  if (Room::Player* p = c.room->FindPlayer(c.number)) p->nickname = m.nickname;
  SendToOthers(*c.room, c.number, Encoded(wire::PlayerNickname{c.number, m.nickname}));
}

void RoomServer::OnScore(ServerConnection& c, const wire::SetScore& m) {
  c.score = m.score;
  if (c.stage != Stage::InRoom) return;
  if (Room::Player* p = c.room->FindPlayer(c.number)) p->score = m.score;
  SendToOthers(*c.room, c.number, Encoded(wire::PlayerScore{c.number, m.score}));
}

void RoomServer::OnJoinRandom(ServerConnection& c) {
  using Outcome = RoomDirectory::Placement::Outcome;
  if (c.stage != Stage::Lobby) return Send(c, wire::JoinFailed{wire::JoinKind::Random, kNotAtMaster, "already in a room"});
  RoomDirectory::Placement p = directory_->FindSeat();
  if (p.outcome == Outcome::Elsewhere)
    return Send(c, wire::Redirect{wire::JoinKind::Random, p.host, p.port, p.room, p.ticket});
  Room* room = p.outcome == Outcome::Here ? FindRoomByName(p.room) : nullptr;
  if (!room || !room->CanJoin()) {
    if (p.outcome == Outcome::Here) directory_->Release(p.room, p.ticket);
    return Send(c, wire::JoinFailed{wire::JoinKind::Random, kNoRoomFound, "no open room to join"});
  }
  SeatHere(c, *room, p.ticket, wire::JoinKind::Random);
}

void RoomServer::SeatHere(ServerConnection& c, Room& room, const std::string& ticket, wire::JoinKind kind) {
  if (!ChargeJoin(c, room, kind)) {
    directory_->Release(room.name(), ticket);
    DeleteRoomIfEmpty(&room);
    return;
  }
  RoomDirectory::RoomEntry entry = EntryOf(room);
  ++entry.players;
  if (!directory_->Seat(entry, ticket)) {
    Send(c, wire::JoinFailed{kind, kNoRoomFound, "the seat held for you has gone"});
    DeleteRoomIfEmpty(&room);
    return;
  }
  Join(c, room);
}

void RoomServer::OnJoinNamed(ServerConnection& c, const wire::JoinNamed& m) {
  using wire::JoinKind;
  if (c.stage != Stage::Lobby) return Send(c, wire::JoinFailed{JoinKind::Random, kNotAtMaster, "already in a room"});
  RoomDirectory::RoomEntry options;
  if (!directory_->CheckTicket(m.room, m.ticket, options))
    return Send(c, wire::JoinFailed{JoinKind::Random, kNoRoomFound, "no seat is held for you in that room"});
  Room* room = FindRoomByName(m.room);
  if (!room) {
    // Placed here by another server for its creator: opened on arrival.
    if (SeatsInUse() + options.maxPlayers > config_.maxRooms * protocol::kMaxPlayersPerRoom) {
      directory_->Release(m.room, m.ticket);
      return Send(c, wire::JoinFailed{JoinKind::Create, kServerFull, "the server has no room for another room"});
    }
    room = &OpenRoom(m.room, options.visible, options.open,
                     std::clamp(options.maxPlayers, 1, protocol::kMaxPlayersPerRoom));
  }
  if (!room->CanJoin()) {
    directory_->Release(m.room, m.ticket);
    return Send(c, wire::JoinFailed{JoinKind::Random, kNoRoomFound, "that room is full"});
  }
  SeatHere(c, *room, m.ticket, JoinKind::Random);
}

void RoomServer::OnCreateRoom(ServerConnection& c, const wire::CreateRoom& m) {
  using wire::JoinKind;
  if (c.stage != Stage::Lobby) return Send(c, wire::JoinFailed{JoinKind::Create, kNotAtMaster, "already in a room"});
  if (m.name.empty() || m.maxPlayers < 1)
    return Send(c, wire::JoinFailed{JoinKind::Create, kBadRoomOptions,
                                    "a room needs a name and 1 to " + std::to_string(protocol::kMaxPlayersPerRoom) +
                                        " players"});
  // More than the most a room seats is taken to mean the most.
  int maxPlayers = std::min<int>(m.maxPlayers, protocol::kMaxPlayersPerRoom);
  using Outcome = RoomDirectory::Placement::Outcome;
  // Rooms are counted by their seats, so that many small rooms cannot lock players out.
  RoomDirectory::Placement p = directory_->PlaceRoom({m.name, m.visible, m.open, 0, maxPlayers});
  switch (p.outcome) {
    case Outcome::NameTaken:
      return Send(c, wire::JoinFailed{JoinKind::Create, kNameTaken, "a room named '" + m.name + "' exists"});
    case Outcome::Full:
    case Outcome::NoRoom:
      return Send(c, wire::JoinFailed{JoinKind::Create, kServerFull, "the server has no room for another room"});
    case Outcome::Elsewhere:
      return Send(c, wire::Redirect{JoinKind::Create, p.host, p.port, p.room, p.ticket});
    case Outcome::Here: break;
  }
  if (FindRoomByName(m.name) || SeatsInUse() + maxPlayers > config_.maxRooms * protocol::kMaxPlayersPerRoom) {
    directory_->RoomClosed(m.name);
    return Send(c, wire::JoinFailed{JoinKind::Create, kServerFull, "the server has no room for another room"});
  }
  SeatHere(c, OpenRoom(m.name, m.visible, m.open, maxPlayers), p.ticket, JoinKind::Create);
}

void RoomServer::Join(ServerConnection& c, Room& room) {
  const Room::Player& me = room.AddPlayer(c.id, c.nickname, c.score);
  c.stage = Stage::InRoom;
  c.room = &room;
  c.number = me.number;
  wire::Joined joined{room.name(), c.number, room.master(), static_cast<uint8_t>(room.maxPlayers()), room.scene,
                      room.PlayerInfos()};
  Send(c, joined);
  // The welcome leaves first; the buffer follows a window at a time, read from the room
  // itself rather than copied for each joiner.
  outbox_.SendNow(c);
  if (room.bufferedCount() > 0) {
    c.replay = {true, 0, room.bufferEnd()};
    replaying_.push_back(c.id);
    StreamReplay(c);
  }
  SendToOthers(room, c.number, Encoded(wire::PlayerEntered{{me.number, me.nickname, me.score}}));
}

bool RoomServer::ChargeJoin(ServerConnection& c, const Room& room, wire::JoinKind kind) {
  c.joins.Refill(currentReceipt_);
  double cost = std::min(config_.joinByteBurst, config_.joinBaseBytes + static_cast<double>(room.bufferedBytes()));
  if (c.joins.Take(cost)) return true;
  ++stats_.refusedJoins;
  Send(c, wire::JoinFailed{kind, kJoiningTooOften, "joining too often: wait a moment"});
  return false;
}

int RoomServer::SeatsInUse() const {
  int seats = 0;
  for (const auto& room : rooms_) seats += room->maxPlayers();
  return seats;
}

void RoomServer::StreamReplay(ServerConnection& c) {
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
    SendPacket(c.peer, protocol::kReliableChannel, replayPacket_.data(), replayPacket_.size(), ENET_PACKET_FLAG_RELIABLE);
    inFlight += replayPacket_.size();
  }
}

void RoomServer::EndReplay(ServerConnection& c, bool sendHeld) {
  c.replay = {};
  if (sendHeld) {
    for (const auto& packet : c.held)
      SendPacket(c.peer, protocol::kReliableChannel, packet.data(), packet.size(), ENET_PACKET_FLAG_RELIABLE);
  }
  c.held.clear();
  c.heldBytes = 0;
}

void RoomServer::StreamReplays() {
  std::erase_if(replaying_, [&](uint32_t id) {
    ServerConnection* c = ConnectionById(id);
    if (!c) return true;
    StreamReplay(*c);
    return !c->replay.active;
  });
}

void RoomServer::LeaveRoom(ServerConnection& c) {
  Room* room = c.room;
  if (!room) return;
  bool masterChanged = false;
  int32_t number = c.number;
  std::vector<int32_t> roots = room->RemovePlayer(number, masterChanged);
  c.stage = c.stage == Stage::Closing ? Stage::Closing : Stage::Lobby;
  c.room = nullptr;
  c.number = 0;
  // What was held behind a replay belongs to the room being left.
  EndReplay(c, false);
  for (int32_t root : roots) SendToOthers(*room, 0, Encoded(wire::ObjectDestroyed{root}));
  SendToOthers(*room, 0, Encoded(wire::PlayerLeft{number}));
  if (masterChanged) SendToOthers(*room, 0, Encoded(wire::MasterSwitched{room->master()}));
  if (!room->empty()) directory_->RoomChanged(EntryOf(*room));
  DeleteRoomIfEmpty(room);
}

void RoomServer::DeleteRoomIfEmpty(Room* room) {
  if (!room->empty()) return;
  Log::Debug("room '" + room->name() + "' closed");
  directory_->RoomClosed(room->name());
  std::erase_if(rooms_, [&](const std::unique_ptr<Room>& r) { return r.get() == room; });
}

// ---- room traffic ----------------------------------------------------------------------------

bool RoomServer::Admit(const MessageValidator::Result& result, ServerConnection& c) {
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

void RoomServer::OnCreateObject(ServerConnection& c, const wire::CreateObject& m) {
  Room& room = *c.room;
  if (!Admit(validator_.CheckCreate(room, c.number, m), c)) return;
  c.creations.Refill(currentReceipt_);
  if (room.ObjectsOf(c.number) >= config_.maxObjectsPerPlayer || room.objectCount() >= config_.maxObjectsPerRoom ||
      !c.creations.Take(1.0)) {
    ++stats_.refusedCreations;
    return;
  }
  // Whatever the others send in answer (a hit's messages) is paid for by this creation.
  for (const Room::Player& p : room.players()) {
    if (p.number == c.number) continue;
    if (ServerConnection* other = ConnectionById(p.connection)) other->messages.Give(config_.answerCredit);
  }
  std::vector<uint8_t> bytes =
      Encoded(wire::ObjectCreated{c.number, m.templateIndex, m.firstView, m.viewCount, m.position, m.rotation});
  SendToOthers(room, c.number, bytes);
  room.AddObject(c.number, m.firstView, m.viewCount, std::move(bytes));
  TimeRelay();
}

void RoomServer::OnDestroyObject(ServerConnection& c, int32_t view, bool tellOthers) {
  Room& room = *c.room;
  if (!Admit(validator_.CheckDestroy(room, c.number, view), c)) return;
  int32_t root = room.FindView(view)->root;
  room.RemoveObject(root);
  if (!tellOthers) return;
  SendToOthers(room, c.number, Encoded(wire::ObjectDestroyed{root}));
  TimeRelay();
}

void RoomServer::OnCall(ServerConnection& c, wire::CallRequest& m) {
  Room& room = *c.room;
  if (!Admit(validator_.CheckCall(room, c.number, m), c)) return;
  Room::CallSlot slot = m.target == CallTarget::AllBuffered ? SlotOf(m) : Room::CallSlot{};
  // The arguments move into the relay: the request is not needed after it.
  scratch_.clear();
  WireCodec::Encode(wire::ServerMessage(wire::CallRelay{m.view, m.method, std::move(m.args)}), scratch_);
  SendToOthers(room, c.number, scratch_);
  ++stats_.relayedCalls;
  TimeRelay();
  if (m.target != CallTarget::AllBuffered) return;
  const Room::View* view = room.FindView(m.view);
  int32_t group = view ? view->root : m.view;
  if (room.BufferCall(group, scratch_, config_.maxBufferedCalls, slot)) ++stats_.evictedCalls;
}

// Which earlier calls this one replaces for late joiners, as the catalogue says of its method.
Room::CallSlot RoomServer::SlotOf(const wire::CallRequest& m) const {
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

void RoomServer::OnPositions(ServerConnection& c, const wire::Positions& m) {
  Room& room = *c.room;
  for (const wire::PositionEntry& e : m.entries) {
    if (Admit(validator_.CheckPosition(room, c.number, e), c)) room.QueuePosition(c.number, e, currentReceipt_);
  }
}

void RoomServer::OnSceneRequest(ServerConnection& c, const wire::SceneRequest& m) {
  Room& room = *c.room;
  if (room.master() != c.number) {
    ++stats_.forgedMessages;
    return;
  }
  room.scene = m.scene;
  SendToOthers(room, c.number, Encoded(wire::SceneChanged{m.scene}));
  TimeRelay();
}

// ---- sending ---------------------------------------------------------------------------------

void RoomServer::Send(ServerConnection& c, const wire::ServerMessage& m) {
  scratch_.clear();
  WireCodec::Encode(m, scratch_);
  SendBytes(c, scratch_);
}

void RoomServer::SendBytes(ServerConnection& c, const std::vector<uint8_t>& bytes) {
  outbox_.Queue(c, bytes.data(), bytes.size());
}

void RoomServer::SendToOthers(Room& room, int32_t except, const std::vector<uint8_t>& bytes) {
  bool shared = false;
  ReliableOutbox::Handle handle = 0;
  lastRelayEnd_ = 0;
  for (const Room::Player& p : room.players()) {
    if (p.number == except) continue;
    ServerConnection* other = ConnectionById(p.connection);
    if (!other) continue;
    if (!shared) handle = outbox_.Share(bytes);
    shared = true;
    lastRelayEnd_ = std::max(lastRelayEnd_, outbox_.Queue(*other, handle));
  }
}

void RoomServer::TimeRelay() { roundReceipts_.push_back({currentReceipt_, lastRelayEnd_}); }

void RoomServer::SendReliable() {
  auto find = [this](uint32_t id) { return ConnectionById(id); };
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
    double sent = Now();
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

double RoomServer::NextTick() const {
  double next = nextHousekeeping_;
  for (const auto& room : rooms_) next = std::min(next, room->nextPositionTick);
  return next;
}

void RoomServer::SendDuePositions(double now) {
  bool sent = false;
  for (const auto& room : rooms_) {
    if (room->nextPositionTick > now) continue;
    if (sent && Now() - now > kPositionSecondsPerRound) break;
    SendRoomPositions(*room);
    // Skip ticks that a stall made us miss instead of sending several at once.
    room->nextPositionTick = std::max(room->nextPositionTick + config_.positionTickSeconds, now);
    sent = true;
  }
  if (!sent) return;
  enet_host_flush(host_);
  double flushed = Now();
  for (double received : positionReceipts_) stats_.positionLatency.Add(flushed - received);
  positionReceipts_.clear();
}

void RoomServer::SendRoomPositions(Room& room) {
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
    ServerConnection* c = ConnectionById(p.connection);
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

void RoomServer::Housekeeping(double now) {
  std::vector<ServerConnection*> late;
  for (auto& [id, c] : connections_) {
    if (c->stage == Stage::AwaitingHello && now - c->connectedAt > config_.helloTimeoutSeconds) late.push_back(c.get());
  }
  for (ServerConnection* c : late) Refuse(*c, "no hello in time");
  SweepQueues();
  SweepHalfOpen(now);
  if (now - intervalStart_ >= config_.statsLogSeconds) LogInterval(now);
  std::vector<RoomDirectory::RoomEntry> entries;
  if (redis_) {
    for (const auto& room : rooms_) entries.push_back(EntryOf(*room));
  }
  directory_->Tick(now, entries, SeatsInUse());
}

void RoomServer::LogInterval(double now) {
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

void RoomServer::SweepQueues() {
  std::vector<ServerConnection*> behind;
  for (auto& [id, c] : connections_) {
    if (c->stage == Stage::Closing) continue;
    if (PeerQueue::Bytes(c->peer) + c->heldBytes > config_.maxQueuedBytes) behind.push_back(c.get());
  }
  for (ServerConnection* c : behind) {
    ++stats_.laggingDisconnects;
    Log::Warning("closing connection " + std::to_string(c->id) + ": too far behind");
    // Without flushing: the disconnection drops what the transport holds for it.
    Close(*c, false);
  }
}

void RoomServer::SweepHalfOpen(double now) {
  size_t free = 0;
  halfOpen_.clear();
  for (size_t i = 0; i < host_->peerCount; ++i) {
    ENetPeer* peer = &host_->peers[i];
    if (!PeerQueue::IsHalfOpen(peer)) {
      halfOpenSince_[i] = -1.0;
      if (peer->state == ENET_PEER_STATE_DISCONNECTED) ++free;
      continue;
    }
    if (halfOpenSince_[i] < 0.0) halfOpenSince_[i] = now;
    if (now - halfOpenSince_[i] > config_.halfOpenTimeoutSeconds) {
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
  size_t drop = std::min(reserve - free, halfOpen_.size());
  std::partial_sort(halfOpen_.begin(), halfOpen_.begin() + static_cast<std::ptrdiff_t>(drop), halfOpen_.end());
  for (size_t k = 0; k < drop; ++k) {
    enet_peer_reset(&host_->peers[halfOpen_[k].second]);
    halfOpenSince_[halfOpen_[k].second] = -1.0;
    ++stats_.droppedHalfOpen;
  }
}

void RoomServer::Refuse(ServerConnection& c, const std::string& reason) {
  ++stats_.refusedConnections;
  Send(c, wire::Refused{reason});
  Close(c, true);
}

void RoomServer::Close(ServerConnection& c, bool flushFirst) {
  if (c.stage == Stage::InRoom) LeaveRoom(c);
  c.stage = Stage::Closing;
  EndReplay(c, false);
  if (flushFirst) {
    outbox_.SendNow(c);
    enet_peer_disconnect_later(c.peer, 0);
  } else {
    outbox_.Drop(c);
    enet_peer_disconnect(c.peer, 0);
  }
}
