#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/wire/MessageCatalogue.h"
#include "platform/net/server/ConnectionGate.h"
#include "platform/net/server/ConnectionTable.h"
#include "platform/net/server/ReceiptStamps.h"
#include "platform/net/server/RedisRoomDirectory.h"
#include "platform/net/server/Relay.h"
#include "platform/net/server/Room.h"
#include "platform/net/server/RoomMatchmaker.h"
#include "platform/net/server/SeatKeeper.h"
#include "platform/net/server/ServerClock.h"
#include "platform/net/server/ServerConfig.h"
#include "platform/net/server/ServerConnection.h"
#include "platform/net/server/ServerStats.h"
#include "platform/net/wire/WireCodec.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

// The room server: connections, matchmaking, rooms and the relay of their traffic, on one
// ENet host. It runs the loop and owns the connections, the rooms and the stats, which its
// gate, matchmaker and relay share. Single-threaded: drive it with Pump from one thread (tests pump it beside their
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
  const Room* FindRoom(const std::string& name) const { return matchmaker_.FindRoom(name); }
  // Null for a server that is its own directory.
  const RedisRoomDirectory* sharedDirectory() const { return matchmaker_.sharedDirectory(); }

 private:
  double Now() const { return clock_.Now(); }
  void HandleEvent(const _ENetEvent& event);
  // `readAt` is when the packet's datagram was read from the socket.
  void HandlePacket(ServerConnection& c, const uint8_t* data, size_t size, uint8_t channel, double readAt);
  void HandleMessage(ServerConnection& c, wire::ClientMessage& message);
  ServerConnection* ConnectionOf(_ENetPeer* peer);
  double NextTick() const;
  void Housekeeping(double now);
  void TakeDatagramCounts();

  const MessageCatalogue& catalogue_;
  ServerConfig config_;
  WireCodec codec_;
  ServerClock clock_;
  _ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  double nextHousekeeping_ = 0.0;
  ConnectionTable connections_;
  std::vector<std::unique_ptr<Room>> rooms_;  // in creation order: random joins fill the oldest first
  ServerStats stats_;
  std::atomic<bool> restartLatencies_{false};
  ReceiptStamps stamps_;
  std::vector<wire::ClientMessage> decoded_;
  Relay relay_;
  RoomMatchmaker matchmaker_;
  ConnectionGate gate_;
  SeatKeeper seats_;
};
