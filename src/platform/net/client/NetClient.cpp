/*
 * Carries a player's side of the connection to a room server, from connecting through joining to
 * getting back into a seat after a drop. Service takes in what ENet received and passes it through
 * HandlePacket to Apply, which updates the state and room_ and queues events for PollEvent. In the
 * other direction Queue gathers reliable messages and SendPosition the latest positions, and Flush
 * hands both to Transmit, so Service and Flush must both be called regularly. While reconnect_ is
 * active the state stays InRoom and queued reliable messages wait.
 */
#include "platform/net/client/NetClient.h"

#include <algorithm>
#include <chrono>
#include <type_traits>

#include <enet/enet.h>
#include <enet/time.h>

#include "platform/log/Log.h"
#include "platform/net/wire/EnetLibrary.h"
#include "platform/net/wire/Protocol.h"
#include "platform/net/wire/Utf8.h"

namespace {

// Compared with Flush's estimate of 24 bytes an entry, not with the encoded size: 46 entries count
// as 1104, so the 47th opens a new packet.
constexpr size_t kMaxPositionPacketBytes = 1100;

// In a room the server is never quiet this long (the transport pings twice a second): the
// link has gone. Waiting for the transport's own timeout would take 3 to 10 s of the seat's time.
constexpr uint32_t kSilentMs = 2000;
// A reconnection attempt that has not been let in by then is started over.
constexpr double kAttemptSeconds = 1.0;
constexpr double kRetrySeconds = 0.25;
// Where a cut link's datagrams go: nothing answers there.
constexpr uint16_t kNowherePort = 9;

// ENet takes a return of 1 to mean that the datagram has been dealt with, so it never reaches a
// peer.
int ENET_CALLBACK DropEverything(ENetHost*, ENetEvent*) { return 1; }

// ENet owns the packet once enet_peer_send accepts it. When the send fails it is still ours, and
// with no references it must be destroyed here or it would leak.
void SendPacket(ENetPeer* peer, uint8_t channel, const std::vector<uint8_t>& bytes, uint32_t flags) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), flags);
  if (packet && enet_peer_send(peer, channel, packet) < 0 && packet->referenceCount == 0) enet_packet_destroy(packet);
}

}  // namespace

NetClient::NetClient(const MessageCatalogue& catalogue) : NetClient(catalogue, Identity{}) {}

NetClient::NetClient(const MessageCatalogue& catalogue, Identity identity)
    : catalogue_(catalogue), identity_(std::move(identity)), codec_(catalogue_), clock_([] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      }) {}

void NetClient::SetLinkConditions(const LinkConditions& conditions) {
  inbound_.SetConditions(conditions);
  // The other direction draws its own delays and losses.
  LinkConditions out = conditions;
  // Unsigned arithmetic wraps, so any seed will do: seed 1 becomes 2654435762 outbound while
  // inbound keeps 1.
  out.seed = conditions.seed * 2654435761u + 1u;
  outbound_.SetConditions(out);
}

// Recording comes before the conditioner, so a reliable packet still waiting in outbound_ when the
// link drops is already in the stream that OnRejoined replays from.
void NetClient::Transmit(uint8_t channel, const std::vector<uint8_t>& bytes, bool reliable) {
  if (!peer_) return;
  // Between a drop and the rejoin only the rejoin's own messages go, outside the stream.
  if (reliable && channel == protocol::kReliableChannel && !reconnect_.active) sentStream_.Record(bytes);
  if (outbound_.active()) {
    outbound_.Push(clock_(), channel, reliable, bytes.data(), bytes.size());
    return;
  }
  SendPacket(peer_, channel, bytes, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
}

void NetClient::ReleaseOutbound() {
  if (!outbound_.active()) return;
  LinkConditioner::Packet packet;
  double now = clock_();
  while (outbound_.Pop(now, packet)) {
    if (peer_) SendPacket(peer_, packet.channel, packet.bytes, packet.reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  }
}

void NetClient::ReleaseInbound() {
  if (!inbound_.active()) return;
  LinkConditioner::Packet packet;
  double now = clock_();
  // A packet may end the connection or move it to another server; what is still on the
  // way then belongs to the old one and is dropped with it.
  while (peer_ && inbound_.Pop(now, packet)) HandlePacket(packet.bytes.data(), packet.bytes.size(), packet.channel);
}

void NetClient::DropInFlight() {
  inbound_.Clear();
  outbound_.Clear();
}

NetClient::~NetClient() {
  if (peer_) enet_peer_disconnect_now(peer_, protocol::kDisconnectLeaving);
  if (host_) {
    enet_host_flush(host_);
    enet_host_destroy(host_);
  }
}

// True means only that an attempt has begun; the outcome comes through PollEvent as
// ConnectedToMaster or Disconnected.
bool NetClient::Connect(const std::string& host, uint16_t port) {
  if (state_ != State::Disconnected) return false;
  hop_ = {};
  return Open(host, port);
}

bool NetClient::Open(const std::string& host, uint16_t port) {
  if (!EnetLibrary::Ensure()) {
    Log::Error("the network library could not start");
    return false;
  }
  ENetAddress address{};
  if (enet_address_set_host(&address, host.c_str()) != 0) {
    Log::Error("cannot find the room server host '" + host + "'");
    return false;
  }
  address.port = port;
  // The host is made once and kept across connections. It has a single peer slot, so
  // enet_host_connect returns null until the previous peer has been reset or disconnected.
  if (!host_) {
    host_ = enet_host_create(nullptr, 1, protocol::kChannelCount, 0, 0);
    if (!host_) {
      Log::Error("cannot open a network socket");
      return false;
    }
    host_->maximumPacketSize = 1024 * 1024;
  }
  peer_ = enet_host_connect(host_, &address, protocol::kChannelCount, protocol::kVersion);
  if (!peer_) return false;
  enet_peer_timeout(peer_, 32, 3000, 10000);
  // Set only once the connect has begun, so a failed Open leaves the state as it was. The address
  // is kept for StepReconnect.
  state_ = State::Connecting;
  serverHost_ = host;
  serverPort_ = port;
  disconnectReason_.clear();
  refusedReason_.clear();
  enet_host_flush(host_);
  return true;
}

// The old peer goes first because the host has one slot, and what was queued for the old server or
// in flight is thrown away. hop_ carries the room and ticket across, and the new server's Welcome
// turns them into a JoinNamed.
void NetClient::FollowRedirect(const wire::Redirect& redirect) {
  // Quietly: the game asked for a room and sees only that it joined one.
  enet_peer_disconnect_now(peer_, 0);
  enet_host_flush(host_);
  peer_ = nullptr;
  outgoing_.clear();
  readyPackets_.clear();
  DropInFlight();
  sentStream_.Stop();
  hop_ = {true, redirect.room, redirect.ticket};
  if (!Open(redirect.host, redirect.port)) {
    hop_ = {};
    Lost("the room's server cannot be reached");
  }
}

void NetClient::Disconnect() {
  hop_ = {};
  if (!peer_) {
    if (reconnect_.active) Lost("disconnected");
    return;
  }
  // enet_peer_disconnect_now raises no event on this side, so Lost is called directly.
  enet_peer_disconnect_now(peer_, protocol::kDisconnectLeaving);
  enet_host_flush(host_);
  peer_ = nullptr;
  Lost("disconnected");
}

// Resets what belongs to the connection and queues one Disconnected event. A refusal's reason
// outranks the caller's, so a server that refuses and then hangs up is reported in its own words.
// nickname_ and score_ survive for the next Welcome to send.
void NetClient::Lost(const std::string& reason) {
  peer_ = nullptr;
  hop_ = {};
  state_ = State::Disconnected;
  disconnectReason_ = refusedReason_.empty() ? reason : refusedReason_;
  reconnect_ = {};
  seatToken_.clear();
  receiving_ = false;
  sentStream_.Stop();
  ClearRoom();
  outgoing_.clear();
  readyPackets_.clear();
  DropInFlight();
  positions_.clear();
  positionOrder_.clear();
  events_.push_back(Disconnected{disconnectReason_});
}

// The order matters: ENet's events are drained before Silent is asked, so data that has just
// arrived counts, and StepReconnect follows, so a drop found in this pass can get its first
// attempt in it.
void NetClient::Service() {
  if (!host_) return;
  const LinkConditions& plan = inbound_.conditions();
  if (plan.cutSeconds > 0.0 && !plannedCutDone_ && state_ == State::InRoom && joinedAt_ >= 0.0 &&
      clock_() >= joinedAt_ + plan.cutAfterSeconds) {
    plannedCutDone_ = true;
    CutLink(plan.cutSeconds);
  }
  EndCutIfOver(clock_());
  ENetEvent event;
  int got = enet_host_service(host_, &event, 0);
  while (got > 0) {
    HandleEvent(event);
    got = enet_host_check_events(host_, &event);
  }
  // A seat can be won back only with a token and a hold time from the server; without them a
  // silent link is left to ENet's own timeout.
  if (state_ == State::InRoom && !reconnect_.active && peer_ && !seatToken_.empty() && seatHoldSeconds_ > 0.0 &&
      Silent()) {
    // Quietly: the old connection is dead, and telling the server would give up the seat.
    enet_peer_reset(peer_);
    BeginReconnect();
  }
  if (reconnect_.active) StepReconnect(clock_());
  ReleaseInbound();
  ReleaseOutbound();
  bytesReceived_ += host_->totalReceivedData;
  host_->totalReceivedData = 0;
}

void NetClient::HandleEvent(const ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT:
      if (reconnect_.active) {
        // Queued room traffic waits for the seat: the hello goes ahead of it.
        std::vector<uint8_t> hello;
        codec_.Encode(
            wire::ClientMessage(wire::Hello{protocol::kVersion, identity_.appId, identity_.appVersion, catalogue_.Fingerprint()}),
            hello);
        // Sent through Transmit, not Queue, because Flush holds queued messages back while
        // reconnect_ is active.
        Transmit(protocol::kReliableChannel, hello, true);
        ReleaseOutbound();
        enet_host_flush(host_);
        break;
      }
      // Must come before Flush, which sends nothing in a state below Authenticating.
      state_ = State::Authenticating;
      Queue(wire::Hello{protocol::kVersion, identity_.appId, identity_.appVersion, catalogue_.Fingerprint()});
      Flush();
      break;
    case ENET_EVENT_TYPE_DISCONNECT:
      if (event.peer != peer_) break;
      if (reconnect_.active) {
        peer_ = nullptr;  // this attempt failed; the next one follows
      } else if (state_ == State::InRoom && !seatToken_.empty() && seatHoldSeconds_ > 0.0) {
        BeginReconnect();
      } else {
        Lost(state_ == State::Connecting ? "no room server answered" : "connection lost");
      }
      break;
    case ENET_EVENT_TYPE_RECEIVE:
      if (event.peer == peer_ && inbound_.active()) {
        inbound_.Push(clock_(), event.channelID, (event.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0,
                      event.packet->data, event.packet->dataLength);
      } else if (event.peer == peer_) {
        HandlePacket(event.packet->data, event.packet->dataLength, event.channelID);
      }
      enet_packet_destroy(event.packet);
      break;
    case ENET_EVENT_TYPE_NONE: break;
  }
}

// Whether a packet counts is settled before it is decoded, so the one that brings Joined is left
// out of received_: receiving_ turns true only while that packet is applied. A malformed packet of
// 40 bytes still adds 40.
void NetClient::HandlePacket(const uint8_t* data, size_t size, uint8_t channel) {
  // Counted whole, as the server counts what it sent, whatever its messages turn out to be.
  bool counted = receiving_ && !reconnect_.active && channel == protocol::kReliableChannel;
  if (counted) received_ += size;
  if (!codec_.DecodeServerPacket(data, size, decoded_)) {
    ++malformedPackets_;
    return;
  }
  for (wire::ServerMessage& m : decoded_) Apply(m);
}

void NetClient::Apply(wire::ServerMessage& message) {
  if (reconnect_.active) {
    // A reconnection attempt hears only the answers to its hello and its rejoin.
    if (auto* refused = std::get_if<wire::Refused>(&message)) return GiveUpSeat(refused->reason);
    if (auto* failed = std::get_if<wire::RejoinFailed>(&message)) return GiveUpSeat(failed->reason);
    if (auto* back = std::get_if<wire::Rejoined>(&message)) return OnRejoined(back->received);
    if (std::holds_alternative<wire::Welcome>(message)) {
      std::vector<uint8_t> rejoin;
      // received_ tells the server how many bytes of its reliable stream had arrived before the
      // drop.
      codec_.Encode(wire::ClientMessage(wire::Rejoin{room_.room, seatToken_, received_}), rejoin);
      Transmit(protocol::kReliableChannel, rejoin, true);
      ReleaseOutbound();
      enet_host_flush(host_);
    }
    return;
  }
  std::visit(
      [&](auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, wire::Welcome>) {
          state_ = State::AtMaster;
          if (!nickname_.empty()) Queue(wire::SetNickname{nickname_});
          if (score_ != 0) Queue(wire::SetScore{score_});
          if (hop_.active) {
            Queue(wire::JoinNamed{hop_.room, hop_.ticket});
            hop_ = {};
            state_ = State::Joining;
            SendSeatRequest();
            return;
          }
          events_.push_back(ConnectedToMaster{});
        } else if constexpr (std::is_same_v<T, wire::Redirect>) {
          if (state_ == State::Joining) FollowRedirect(m);
        } else if constexpr (std::is_same_v<T, wire::Refused>) {
          refusedReason_ = m.reason;
          Log::Warning("the room server refused the connection: " + m.reason);
        } else if constexpr (std::is_same_v<T, wire::JoinFailed>) {
          if (state_ == State::Joining) state_ = State::AtMaster;
          sentStream_.Stop();
          events_.push_back(m);
        } else if constexpr (std::is_same_v<T, wire::Joined>) {
          // The token stays here: nothing else in the game sees it.
          seatToken_ = std::move(m.seatToken);
          // A moved-from string has an unspecified value, so it is cleared before m is copied into
          // room_ and moved into the event.
          m.seatToken.clear();
          seatHoldSeconds_ = m.seatHoldMs / 1000.0;
          if (joinedAt_ < 0.0) joinedAt_ = clock_();
          receiving_ = true;
          received_ = 0;
          room_ = m;
          state_ = State::InRoom;
          events_.push_back(std::move(m));
        } else if constexpr (std::is_same_v<T, wire::Rejoined> || std::is_same_v<T, wire::RejoinFailed>) {
          // Answers to a rejoin that is no longer being made.
        } else if constexpr (std::is_same_v<T, wire::LeftRoom>) {
          // Handled above the InRoom check because the state is Leaving when the answer to
          // LeaveRoom comes. LeftRoom is queued first, so the game sees the room end before it
          // hears of the master.
          seatToken_.clear();
          receiving_ = false;
          sentStream_.Stop();
          ClearRoom();
          state_ = State::AtMaster;
          events_.push_back(m);
          events_.push_back(ConnectedToMaster{});
        } else if (state_ != State::InRoom) {
          // Room traffic after a leave was asked for: it belongs to a room we are leaving.
        } else if constexpr (std::is_same_v<T, wire::PlayerEntered>) {
          room_.players.push_back(m.player);
          std::sort(room_.players.begin(), room_.players.end(),
                    [](const auto& a, const auto& b) { return a.number < b.number; });
          events_.push_back(std::move(m));
        } else if constexpr (std::is_same_v<T, wire::PlayerLeft>) {
          auto it = std::find_if(room_.players.begin(), room_.players.end(),
                                 [&](const auto& p) { return p.number == m.number; });
          if (it == room_.players.end()) return;
          // Copied out before the erase destroys the entry, so the event can still carry the
          // nickname and score.
          PlayerLeftRoom left{*it};
          room_.players.erase(it);
          events_.push_back(std::move(left));
        } else if constexpr (std::is_same_v<T, wire::MasterSwitched>) {
          room_.master = m.number;
          events_.push_back(m);
        } else if constexpr (std::is_same_v<T, wire::PlayerNickname>) {
          for (auto& p : room_.players) {
            if (p.number == m.number) p.nickname = m.nickname;
          }
          events_.push_back(std::move(m));
        } else if constexpr (std::is_same_v<T, wire::PlayerScore>) {
          for (auto& p : room_.players) {
            if (p.number == m.number) p.score = m.score;
          }
          events_.push_back(m);
        } else if constexpr (std::is_same_v<T, wire::SceneChanged>) {
          room_.scene = m.scene;
          events_.push_back(std::move(m));
        } else {
          events_.push_back(std::move(m));
        }
      },
      message);
}

// Events come out in the order they were applied, but room_ is already at its latest: if a player
// entered and left within one Service, FindPlayer returns null by the time PlayerEntered is
// polled.
bool NetClient::PollEvent(NetEvent& event) {
  if (events_.empty()) return false;
  event = std::move(events_.front());
  events_.pop_front();
  return true;
}

void NetClient::ClearRoom() { room_ = wire::Joined{}; }

// The pointer leads into room_.players and is good only until that list changes, as when Service
// applies an entry, a leave or a loss.
const wire::PlayerInfo* NetClient::FindPlayer(int32_t number) const {
  for (const auto& p : room_.players) {
    if (p.number == number) return &p;
  }
  return nullptr;
}

// ---- operations --------------------------------------------------------------------------------

bool NetClient::SetNickname(const std::string& name) {
  if (!Utf8::IsValidNickname(name, catalogue_.nicknameMaxCharacters)) return false;
  if (name == nickname_) return true;
  nickname_ = name;
  if (!isConnected()) return true;
  Queue(wire::SetNickname{name});
  for (auto& p : room_.players) {
    if (p.number == room_.you) p.nickname = name;
  }
  return true;
}

// True means the request was made; the answer arrives as an event. Moving to Joining at once makes
// a second call fail until then.
bool NetClient::JoinRandomRoom() {
  if (state_ != State::AtMaster) return false;
  Queue(wire::JoinRandom{});
  state_ = State::Joining;
  SendSeatRequest();
  return true;
}

bool NetClient::CreateRoom(const std::string& name, const RoomOptions& options) {
  if (state_ != State::AtMaster) return false;
  if (name.empty() || name.size() > protocol::kMaxRoomNameBytes || !Utf8::IsValid(name) || options.maxPlayers < 1 ||
      options.maxPlayers > protocol::kMaxPlayersPerRoom) {
    Log::Error("a room needs a name of up to 64 bytes and 1 to 20 players");
    return false;
  }
  Queue(wire::CreateRoom{name, options.visible, options.open, options.maxPlayers, options.botFill});
  state_ = State::Joining;
  SendSeatRequest();
  return true;
}

bool NetClient::LeaveRoom() {
  if (state_ != State::InRoom) return false;
  if (reconnect_.active) {
    // Nobody to tell: giving up the way back is the leave.
    GiveUpSeat("left the room");
    return true;
  }
  // Clearing the token and moving to Leaving keep a later drop from starting a reconnection; it
  // ends in Lost instead. LeaveRoom waits behind the messages already queued and goes out with the
  // next Flush.
  seatToken_.clear();
  sentStream_.Stop();
  Queue(wire::LeaveRoom{});
  state_ = State::Leaving;
  positions_.clear();
  positionOrder_.clear();
  return true;
}

void NetClient::SetScore(int32_t score) {
  if (score == score_ && !inRoom()) return;
  score_ = score;
  for (auto& p : room_.players) {
    if (p.number == room_.you) p.score = score;
  }
  if (isConnected()) Queue(wire::SetScore{score});
}

void NetClient::SetBotScore(int32_t bot, int32_t score) {
  if (!inRoom()) return;
  for (auto& p : room_.players) {
    if (p.number == bot) p.score = score;
  }
  Queue(wire::SetScore{score, bot});
}

// Returns the first problem found, or an empty string for a valid call. The count is checked
// before arguments are paired by index, and the type before std::get reads a length, as it would
// throw on another type. Exactly maxBytes still passes.
std::string NetClient::CheckCall(const MessageCatalogue& catalogue, std::string_view method, CallTarget target,
                                 const std::vector<NetValue>& args) {
  int index = catalogue.FindMethod(method);
  if (index < 0) return "'" + std::string(method) + "' is not a remote method";
  const MethodSpec& entry = catalogue.methods[index];
  if (entry.target != target) return "'" + entry.name + "' is sent with the other target";
  if (args.size() != entry.arguments.size())
    return "'" + entry.name + "' takes " + std::to_string(entry.arguments.size()) + " arguments, not " +
           std::to_string(args.size());
  for (size_t i = 0; i < args.size(); ++i) {
    NetType want = entry.arguments[i].type;
    if (TypeOf(args[i]) != want)
      return "argument " + std::to_string(i + 1) + " of '" + entry.name + "' must be " + std::string(TypeName(want));
    if (want == NetType::String && std::get<std::string>(args[i]).size() > entry.arguments[i].maxBytes)
      return "argument " + std::to_string(i + 1) + " of '" + entry.name + "' is longer than " +
             std::to_string(entry.arguments[i].maxBytes) + " bytes";
    if (want == NetType::String && !Utf8::IsValid(std::get<std::string>(args[i])))
      return "argument " + std::to_string(i + 1) + " of '" + entry.name + "' is not UTF-8";
    const std::vector<std::string>& allowed = entry.arguments[i].allowed;
    if (!allowed.empty() && std::find(allowed.begin(), allowed.end(), std::get<std::string>(args[i])) == allowed.end())
      return "argument " + std::to_string(i + 1) + " of '" + entry.name + "' is '" + std::get<std::string>(args[i]) +
             "', which is not one of its listed names";
  }
  return {};
}

bool NetClient::SendCall(int32_t view, std::string_view method, CallTarget target, std::vector<NetValue> args) {
  // Checked before inRoom(), so a wrong call is logged even outside a room.
  if (std::string problem = CheckCall(catalogue_, method, target, args); !problem.empty()) {
    Log::Error("remote call not sent: " + problem);
    return false;
  }
  if (!inRoom()) return false;
  Queue(wire::CallRequest{view, static_cast<uint32_t>(catalogue_.FindMethod(method)), target, std::move(args)});
  return true;
}

bool NetClient::SendCreate(std::string_view templateName, int32_t firstView, int viewCount, glm::vec3 position,
                           glm::quat rotation) {
  int index = catalogue_.FindTemplate(templateName);
  if (index < 0) {
    Log::Error("'" + std::string(templateName) + "' is not a networked template");
    return false;
  }
  if (!inRoom()) return false;
  Queue(wire::CreateObject{static_cast<uint32_t>(index), firstView, static_cast<uint8_t>(viewCount), position,
                           rotation});
  return true;
}

void NetClient::SendDestroy(int32_t view) {
  if (inRoom()) Queue(wire::DestroyObject{view});
}

void NetClient::SendRemoved(int32_t view) {
  if (inRoom()) Queue(wire::ObjectRemoved{view});
  // Drops a position not yet sent. The id stays in positionOrder_, and Flush skips ids that have
  // no entry.
  positions_.erase(view);
}

void NetClient::SendPosition(const wire::PositionEntry& entry) {
  if (!inRoom()) return;
  // One entry per view waits for Flush: the first call fixes its place in the order, and later
  // ones replace its values.
  auto [it, inserted] = positions_.try_emplace(entry.view, entry);
  if (inserted) {
    positionOrder_.push_back(entry.view);
    return;
  }
  bool hadVelocity = it->second.hasVelocity;
  glm::vec2 velocity = it->second.velocity;
  it->second = entry;
  // A velocity waiting to be sent outlives a later entry without one: (3, 0) followed by a bare
  // position goes out as the new position with (3, 0).
  if (!entry.hasVelocity && hadVelocity) {
    it->second.hasVelocity = true;
    it->second.velocity = velocity;
  }
}

void NetClient::SendSceneRequest(const std::string& scene) {
  if (inRoom()) Queue(wire::SceneRequest{scene});
}

// Makes no check of state or arguments. Positions skip the merging per view and go straight to
// Transmit.
void NetClient::SendUnchecked(const wire::ClientMessage& message) {
  if (std::holds_alternative<wire::Positions>(message)) {
    std::vector<uint8_t> bytes;
    codec_.Encode(message, bytes);
    Transmit(protocol::kPositionChannel, bytes, false);
    return;
  }
  Queue(message);
}

void NetClient::SendRawReliable(const std::vector<uint8_t>& bytes) {
  Transmit(protocol::kReliableChannel, bytes, true);
}

// Packs whole messages together and never splits one. If the limit were 1000, a 200-byte message
// joining 900 waiting bytes would close that packet and start another. A message over the limit
// still goes, alone in its packet.
void NetClient::Queue(const wire::ClientMessage& message) {
  std::vector<uint8_t> bytes;
  codec_.Encode(message, bytes);
  if (!outgoing_.empty() && outgoing_.size() + bytes.size() > protocol::kMaxPacketBytes) {
    readyPackets_.push_back(std::move(outgoing_));
    outgoing_.clear();
  }
  outgoing_.insert(outgoing_.end(), bytes.begin(), bytes.end());
}

void NetClient::Flush() {
  if (!host_) return;
  if (reconnect_.active) {
    // Positions are stale by the time the seat is back; everything else waits for it.
    positions_.clear();
    positionOrder_.clear();
  } else if (peer_ && state_ >= State::Authenticating) {
    // The open packet goes in last, which keeps messages in the order they were queued.
    if (!outgoing_.empty()) readyPackets_.push_back(std::move(outgoing_));
    outgoing_.clear();
    for (const auto& packet : readyPackets_) Transmit(protocol::kReliableChannel, packet, true);
    readyPackets_.clear();
    if (!positions_.empty()) {
      wire::Positions batch;
      std::vector<uint8_t> bytes;
      size_t size = 0;
      auto send = [&] {
        bytes.clear();
        codec_.Encode(wire::ClientMessage(batch), bytes);
        Transmit(protocol::kPositionChannel, bytes, false);
        batch.entries.clear();
        size = 0;
      };
      for (int32_t view : positionOrder_) {
        auto it = positions_.find(view);
        if (it == positions_.end()) continue;
        if (size > kMaxPositionPacketBytes) send();
        batch.entries.push_back(it->second);
        size += 24;
      }
      if (!batch.entries.empty()) send();
      positions_.clear();
      positionOrder_.clear();
    }
  }
  ReleaseOutbound();
  enet_host_flush(host_);
  bytesSent_ += host_->totalSentData;
  host_->totalSentData = 0;
}

uint64_t NetClient::bytesReceived() const { return bytesReceived_ + (host_ ? host_->totalReceivedData : 0); }
uint64_t NetClient::bytesSent() const { return bytesSent_ + (host_ ? host_->totalSentData : 0); }

// ---- getting back into the seat ------------------------------------------------------------------

void NetClient::EndPacket() {
  if (outgoing_.empty()) return;
  readyPackets_.push_back(std::move(outgoing_));
  outgoing_.clear();
}

// The request must be queued beforehand. Start comes after Flush, so the request's own packet has
// already passed Transmit and the stream opens with the packet after it, just as received_ leaves
// out the one that brings Joined.
void NetClient::SendSeatRequest() {
  EndPacket();
  Flush();
  sentStream_.Start();
}

bool NetClient::Silent() const {
  return peer_->state == ENET_PEER_STATE_CONNECTED &&
         ENET_TIME_DIFFERENCE(host_->serviceTime, peer_->lastReceiveTime) > kSilentMs;
}

// The peer must already be reset or disconnected, since only the pointer is dropped here. state_,
// room_, received_ and the queued reliable messages are kept: the rejoin reports received_, and
// the Flush in OnRejoined sends the queue.
void NetClient::BeginReconnect() {
  Log::Info("the connection to the room server dropped; getting back into the seat");
  double now = clock_();
  reconnect_ = {true, now + seatHoldSeconds_, 0.0, now};
  peer_ = nullptr;
  receiving_ = false;
  DropInFlight();
  positions_.clear();
  positionOrder_.clear();
}

void NetClient::StepReconnect(double now) {
  // Tested first, so that a cut cannot outlast the hold: a drop at 100 s with 30 s of hold gives
  // the seat up at 130 s.
  if (now >= reconnect_.deadline) return GiveUpSeat("connection lost");
  if (cutUntil_ >= 0.0) return;  // no network to try on
  // The limit covers connect, hello and rejoin together. An attempt begun at 10.0 s that fails at
  // 10.1 s is followed by another from 10.25 s; one left unanswered is reset just after 11.0 s and
  // replaced in the same step.
  if (peer_ && now - reconnect_.attemptStarted > kAttemptSeconds) {
    enet_peer_reset(peer_);
    peer_ = nullptr;
  }
  if (peer_ || now < reconnect_.nextAttempt) return;
  ENetAddress address{};
  // A failed lookup leaves nextAttempt alone, so the next step tries again.
  if (enet_address_set_host(&address, serverHost_.c_str()) != 0) return;
  address.port = serverPort_;
  peer_ = enet_host_connect(host_, &address, protocol::kChannelCount, protocol::kVersion);
  if (!peer_) return;
  enet_peer_timeout(peer_, 32, 3000, 10000);
  reconnect_.attemptStarted = now;
  reconnect_.nextAttempt = now + kRetrySeconds;
  enet_host_flush(host_);
}

void NetClient::OnRejoined(uint64_t serverReceived) {
  // These point at packets held by sentStream_. While reconnect_ is active Transmit does not
  // Record, so the stream stays unchanged as long as they are in use.
  std::vector<const std::vector<uint8_t>*> missed;
  if (!sentStream_.Since(serverReceived, missed)) return GiveUpSeat("too much was lost on the way");
  // Still outside the stream: these are in it already.
  for (const std::vector<uint8_t>* packet : missed) Transmit(protocol::kReliableChannel, *packet, true);
  // Cleared after the missed packets have gone and before Flush, which would otherwise hold the
  // queue back. New messages thus follow the missed ones and are recorded again.
  reconnect_ = {};
  receiving_ = true;
  ++rejoins_;
  Log::Info("back in the seat");
  Flush();
}

void NetClient::GiveUpSeat(const std::string& reason) {
  if (peer_) {
    enet_peer_disconnect_now(peer_, protocol::kDisconnectLeaving);
    enet_host_flush(host_);
  }
  // An earlier refusal would otherwise replace this reason in Lost.
  refusedReason_.clear();
  Lost(reason);
}

// Silences both directions without touching the client's state, so the drop has to be noticed as a
// real one would. A cut of 1 s is shorter than kSilentMs and the connection can carry on; one of 5
// s outlasts it and leads to a reconnection if a seat is held.
void NetClient::CutLink(double seconds) {
  if (!host_) return;
  cutUntil_ = clock_() + seconds;
  host_->intercept = DropEverything;
  // Calling again during a cut moves its end but keeps the first saved port; saving again would
  // store kNowherePort as the real one.
  if (peer_ && !cutPeer_) {
    cutPeer_ = peer_;
    cutPort_ = peer_->address.port;
    peer_->address.port = kNowherePort;
  }
}

void NetClient::EndCutIfOver(double now) {
  // A negative cutUntil_ means that no cut is running.
  if (cutUntil_ < 0.0 || now < cutUntil_) return;
  cutUntil_ = -1.0;
  host_->intercept = nullptr;
  // The peer may have been given up meanwhile; a reset peer's slot is reused by the next one.
  if (cutPeer_ && cutPeer_ == peer_ && !reconnect_.active) peer_->address.port = cutPort_;
  cutPeer_ = nullptr;
}
