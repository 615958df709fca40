#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/net/wire/MessageCatalogue.h"
#include "platform/net/client/LinkConditioner.h"
#include "platform/net/client/NetEvents.h"
#include "platform/net/client/RoomOptions.h"
#include "platform/net/client/SentStream.h"
#include "platform/net/wire/WireCodec.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

// One connection to a room server and the room it is in. An object, not a global: tests run
// several side by side. Service() receives and turns messages into events, Flush() sends
// what was queued; nothing happens between those calls. The catalogue must outlive it.
class NetClient {
 public:
  enum class State { Disconnected, Connecting, Authenticating, AtMaster, Joining, InRoom, Leaving };
  // The application and version said in the hello; the server must serve the same.
  struct Identity {
    std::string appId;
    std::string appVersion;
  };

  explicit NetClient(const MessageCatalogue& catalogue);
  NetClient(const MessageCatalogue& catalogue, Identity identity);
  ~NetClient();
  NetClient(const NetClient&) = delete;
  NetClient& operator=(const NetClient&) = delete;

  // Starts connecting; false when the address cannot be used or a connection exists already.
  bool Connect(const std::string& host, uint16_t port);
  void Disconnect();
  void Service();
  void Flush();
  void Pump() {
    Service();
    Flush();
  }
  bool PollEvent(NetEvent& event);

  // While following a redirect to the room's server, the client stays Joining.
  State state() const { return hop_.active ? State::Joining : state_; }
  // Connected to the server and past the hello, in a room or not.
  bool isConnected() const { return state() >= State::AtMaster; }
  // The server this client talks to now (after a redirect, the room's server).
  const std::string& serverHost() const { return serverHost_; }
  uint16_t serverPort() const { return serverPort_; }
  bool inRoom() const { return state_ == State::InRoom; }
  // After the connection dropped unexpectedly in a room, the client keeps the room (and the
  // game its scene) while it tries to get back into its seat with the token of its join.
  // Room traffic queued meanwhile goes out once it is back; if it cannot get back within
  // the time the server keeps the seat, the connection is lost as any other.
  bool reconnecting() const { return reconnect_.active; }
  // How often this client got back into its seat.
  int rejoins() const { return rejoins_; }
  const std::string& disconnectReason() const { return disconnectReason_; }

  // Refuses a name that is empty, longer than the catalogue allows or not plain text; the
  // previous name stays. Kept across connections.
  bool SetNickname(const std::string& name);
  const std::string& nickname() const { return nickname_; }
  bool JoinRandomRoom();
  bool CreateRoom(const std::string& name, const RoomOptions& options);
  bool LeaveRoom();
  void SetScore(int32_t score);
  // The master client's score for one of the room's bots.
  void SetBotScore(int32_t bot, int32_t score);
  int32_t score() const { return score_; }

  const std::string& roomName() const { return room_.room; }
  int32_t localNumber() const { return room_.you; }
  int32_t masterNumber() const { return room_.master; }
  bool isMasterClient() const { return inRoom() && room_.master == room_.you; }
  int maxPlayers() const { return room_.maxPlayers; }
  const std::string& roomScene() const { return room_.scene; }
  // The room's players in number order.
  const std::vector<wire::PlayerInfo>& players() const { return room_.players; }
  const wire::PlayerInfo* FindPlayer(int32_t number) const;

  // Room traffic, checked against the catalogue first: a call or creation that does not fit
  // is a bug in the caller, logged and not sent.
  bool SendCall(int32_t view, std::string_view method, CallTarget target, std::vector<NetValue> args);
  bool SendCreate(std::string_view templateName, int32_t firstView, int viewCount, glm::vec3 position,
                  glm::quat rotation);
  void SendDestroy(int32_t view);
  void SendRemoved(int32_t view);
  // Only the latest entry per view is sent at the next flush.
  void SendPosition(const wire::PositionEntry& entry);
  void SendSceneRequest(const std::string& scene);
  // Sends a message exactly as given, unchecked (for tests that play a misbehaving client).
  void SendUnchecked(const wire::ClientMessage& message);
  void SendRawReliable(const std::vector<uint8_t>& bytes);

  // A bad link on purpose: what this client sends and receives waits and goes missing as on
  // such a link (see LinkConditioner). ENet's own handshake and acknowledgements are left
  // alone, so the connection itself stays up. Set before connecting.
  void SetLinkConditions(const LinkConditions& conditions);
  const LinkConditions& linkConditions() const { return inbound_.conditions(); }
  // Tests: nothing crosses the link either way for `seconds` from now, as when the network
  // goes away under the game (the connection itself is not told).
  void CutLink(double seconds);
  // The clock the conditioner delays by, in seconds (tests drive it by hand).
  void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

  const MessageCatalogue& catalogue() const { return catalogue_; }
  uint64_t malformedPackets() const { return malformedPackets_; }
  uint64_t bytesReceived() const;
  uint64_t bytesSent() const;

  // The reason a call or creation does not fit the catalogue, or empty when it does.
  static std::string CheckCall(const MessageCatalogue& catalogue, std::string_view method, CallTarget target,
                               const std::vector<NetValue>& args);

 private:
  void HandleEvent(const _ENetEvent& event);
  void HandlePacket(const uint8_t* data, size_t size, uint8_t channel);
  // Ends the packet being queued, so that what follows goes in a packet of its own.
  void EndPacket();
  // Sends the join request queued last as the end of its packet; the seat's stream starts after it.
  void SendSeatRequest();
  bool Silent() const;
  void BeginReconnect();
  void StepReconnect(double now);
  void OnRejoined(uint64_t serverReceived);
  void GiveUpSeat(const std::string& reason);
  void EndCutIfOver(double now);
  void Apply(wire::ServerMessage& message);
  void Queue(const wire::ClientMessage& message);
  void ClearRoom();
  bool Open(const std::string& host, uint16_t port);
  void FollowRedirect(const wire::Redirect& redirect);
  void Lost(const std::string& reason);
  // Hands a packet to ENet, or to the conditioner when one is set.
  void Transmit(uint8_t channel, const std::vector<uint8_t>& bytes, bool reliable);
  void ReleaseOutbound();
  void ReleaseInbound();
  void DropInFlight();

  const MessageCatalogue& catalogue_;
  Identity identity_;
  WireCodec codec_;
  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  State state_ = State::Disconnected;
  // A join that another server answered with the address of the room's server.
  struct Hop {
    bool active = false;
    std::string room;
    std::string ticket;
  };
  Hop hop_;
  std::string serverHost_;
  uint16_t serverPort_ = 0;
  std::string disconnectReason_;
  std::string refusedReason_;
  std::string nickname_;
  int32_t score_ = 0;
  wire::Joined room_;
  std::deque<NetEvent> events_;
  std::vector<uint8_t> outgoing_;
  std::vector<std::vector<uint8_t>> readyPackets_;
  std::unordered_map<int32_t, wire::PositionEntry> positions_;
  std::vector<int32_t> positionOrder_;
  std::vector<wire::ServerMessage> decoded_;
  LinkConditioner outbound_;
  LinkConditioner inbound_;
  std::function<double()> clock_;
  // The seat: its token (never logged or shown), how long the server keeps it after a drop,
  // and the two halves of its reliable stream as this end counts them.
  std::string seatToken_;
  double seatHoldSeconds_ = 0.0;
  bool receiving_ = false;
  uint64_t received_ = 0;
  SentStream sentStream_;
  struct Reconnect {
    bool active = false;
    double deadline = 0.0;
    double attemptStarted = 0.0;
    double nextAttempt = 0.0;
  };
  Reconnect reconnect_;
  int rejoins_ = 0;
  double cutUntil_ = -1.0;
  double joinedAt_ = -1.0;  // for the planned cut of the link conditions
  bool plannedCutDone_ = false;
  _ENetPeer* cutPeer_ = nullptr;
  uint16_t cutPort_ = 0;
  uint64_t malformedPackets_ = 0;
  uint64_t bytesReceived_ = 0;
  uint64_t bytesSent_ = 0;
};
