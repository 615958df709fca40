#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/wire/MessageCatalogue.h"
#include "platform/net/server/LocalRoomDirectory.h"
#include "platform/net/server/MessageValidator.h"
#include "platform/net/server/RedisRoomDirectory.h"
#include "platform/net/server/ReceiptStamps.h"
#include "platform/net/server/ReliableOutbox.h"
#include "platform/net/server/Room.h"
#include "platform/net/server/ServerConfig.h"
#include "platform/net/server/ServerConnection.h"
#include "platform/net/server/ServerStats.h"
#include "platform/net/wire/WireCodec.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

// The room server: connections, matchmaking, rooms and the relay of their traffic, on one
// ENet host. Single-threaded: drive it with Pump from one thread (tests pump it beside their
// clients) or give it a thread of its own with Run. The catalogue must outlive the server.
class RoomServer {
 public:
  RoomServer(const MessageCatalogue& catalogue, ServerConfig config);
  ~RoomServer();
  RoomServer(const RoomServer&) = delete;
  RoomServer& operator=(const RoomServer&) = delete;

  // Binds the address and port of the configuration. On failure `error` says why.
  bool Listen(std::string& error);
  uint16_t port() const { return port_; }
  const ServerConfig& config() const { return config_; }

  // One round: waits up to `maxWaitSeconds` for traffic, handles everything that arrived,
  // sends what it produced, and sends the positions of the rooms whose tick is due.
  void Pump(double maxWaitSeconds = 0.0);
  // Rounds until `stop` is set, at most one per minimum round time under load.
  void Run(const std::atomic<bool>& stop);

  const ServerStats& stats() const { return stats_; }
  // From any thread: the latencies start afresh at the next round, so that a measure can
  // leave out how the rooms were set up.
  void RestartLatencies() { restartLatencies_.store(true, std::memory_order_relaxed); }
  int roomCount() const { return static_cast<int>(rooms_.size()); }
  int connectionCount() const { return static_cast<int>(connections_.size()); }
  // The room of this name, or null (for tests and tools on the server's own thread).
  const Room* FindRoom(const std::string& name) const;
  // Null for a server that is its own directory.
  const RedisRoomDirectory* sharedDirectory() const { return redis_.get(); }

 private:
  double Now() const;
  void HandleEvent(const _ENetEvent& event);
  void HandleConnect(_ENetPeer* peer);
  void HandleDisconnect(_ENetPeer* peer);
  // `readAt` is when the packet's datagram was read from the socket.
  void HandlePacket(ServerConnection& c, const uint8_t* data, size_t size, uint8_t channel, double readAt);
  void HandleMessage(ServerConnection& c, wire::ClientMessage& message);

  void OnHello(ServerConnection& c, const wire::Hello& m);
  void OnNickname(ServerConnection& c, const wire::SetNickname& m);
  void OnJoinRandom(ServerConnection& c);
  void OnCreateRoom(ServerConnection& c, const wire::CreateRoom& m);
  void OnScore(ServerConnection& c, const wire::SetScore& m);
  void OnCreateObject(ServerConnection& c, const wire::CreateObject& m);
  void OnDestroyObject(ServerConnection& c, int32_t view, bool tellOthers);
  void OnCall(ServerConnection& c, wire::CallRequest& m);
  void OnPositions(ServerConnection& c, const wire::Positions& m);
  void OnSceneRequest(ServerConnection& c, const wire::SceneRequest& m);
  void OnJoinNamed(ServerConnection& c, const wire::JoinNamed& m);
  bool StartDirectory(std::string& error);
  static RoomDirectory::RoomEntry EntryOf(const Room& room);
  Room& OpenRoom(const std::string& name, bool visible, bool open, int maxPlayers);
  // Seats the connection in a room of this server through the directory.
  void SeatHere(ServerConnection& c, Room& room, const std::string& ticket, wire::JoinKind kind);

  void Join(ServerConnection& c, Room& room);
  // Charges a join by the replay it costs; false (and the join refused) when it cannot pay.
  bool ChargeJoin(ServerConnection& c, const Room& room, wire::JoinKind kind);
  void StreamReplay(ServerConnection& c);
  void StreamReplays();
  void EndReplay(ServerConnection& c, bool sendHeld);
  int SeatsInUse() const;
  void LeaveRoom(ServerConnection& c);
  Room* FindRoomByName(const std::string& name);
  void DeleteRoomIfEmpty(Room* room);

  // Counts a message that the validator refused; true when it was accepted.
  bool Admit(const MessageValidator::Result& result, ServerConnection& c);
  void Send(ServerConnection& c, const wire::ServerMessage& m);
  void SendBytes(ServerConnection& c, const std::vector<uint8_t>& bytes);
  void SendToOthers(Room& room, int32_t except, const std::vector<uint8_t>& bytes);
  // Times the message being handled from its read to when the round has sent it on.
  void TimeRelay();
  Room::CallSlot SlotOf(const wire::CallRequest& m) const;
  void Refuse(ServerConnection& c, const std::string& reason);
  void Close(ServerConnection& c, bool flushFirst);
  ServerConnection* ConnectionOf(_ENetPeer* peer);
  ServerConnection* ConnectionById(uint32_t id);

  // Hands the round's reliable messages to ENet and onto the socket.
  void SendReliable();
  double NextTick() const;
  void SendDuePositions(double now);
  void SendRoomPositions(Room& room);
  void Housekeeping(double now);
  void SweepHalfOpen(double now);
  void SweepQueues();
  void TakeDatagramCounts();
  void LogInterval(double now);

  const MessageCatalogue& catalogue_;
  ServerConfig config_;
  WireCodec codec_;
  MessageValidator validator_;
  uint32_t fingerprint_;
  _ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  double startTime_;
  double nextHousekeeping_ = 0.0;
  uint32_t nextConnectionId_ = 1;
  std::unordered_map<uint32_t, std::unique_ptr<ServerConnection>> connections_;
  std::vector<std::unique_ptr<Room>> rooms_;  // in creation order: random joins fill the oldest first
  ServerStats stats_;
  std::atomic<bool> restartLatencies_{false};
  // The relay's latency since the last interval logged.
  LatencyHistogram intervalLatency_;
  uint64_t intervalCallsFrom_ = 0;
  double intervalStart_ = 0.0;
  std::unique_ptr<LocalRoomDirectory> local_;
  std::unique_ptr<RedisRoomDirectory> redis_;
  RoomDirectory* directory_ = nullptr;
  ReceiptStamps stamps_;
  ReliableOutbox outbox_;
  // What this round relays: when it was read, and how far into the round's outbox its
  // recipients are (it has left once the round is sent that far).
  struct Receipt {
    double readAt = 0.0;
    size_t sentBy = 0;
  };
  std::vector<Receipt> roundReceipts_;
  size_t lastRelayEnd_ = 0;
  std::vector<double> positionReceipts_;
  double currentReceipt_ = 0.0;
  std::vector<wire::ClientMessage> decoded_;
  std::vector<uint8_t> scratch_;
  // Kept between ticks so that sending positions allocates nothing once warm.
  std::vector<Room::PendingPosition> pending_;
  std::vector<uint8_t> entryBytes_;
  std::vector<size_t> entryEnds_;
  std::vector<uint8_t> positionPacket_;
  std::vector<uint8_t> replayPacket_;
  std::vector<uint32_t> replaying_;
  // Per peer slot: since when it has been half-open (negative when it is not).
  std::vector<double> halfOpenSince_;
  std::vector<std::pair<double, size_t>> halfOpen_;
};
