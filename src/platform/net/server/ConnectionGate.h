#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/server/ConnectionTable.h"
#include "platform/net/server/Relay.h"
#include "platform/net/server/RoomMatchmaker.h"
#include "platform/net/server/ServerClock.h"
#include "platform/net/server/ServerConfig.h"
#include "platform/net/server/ServerStats.h"
#include "platform/net/wire/MessageCatalogue.h"

struct _ENetHost;
struct _ENetPeer;

// Who may talk to the server and how much: the hello, the rate limits, and the sweeps that
// close what is too slow, too far behind or never finished its handshake, so that a flood
// of requests cannot take the slots of real players. It opens and closes the connections of
// the server's table.
class ConnectionGate {
 public:
  ConnectionGate(const MessageCatalogue& catalogue, const ServerConfig& config, const ServerClock& clock,
                 ServerStats& stats, ConnectionTable& connections, Relay& relay, RoomMatchmaker& matchmaker);

  void Attach(_ENetHost* host);
  void OnConnect(_ENetPeer* peer);
  void OnDisconnect(ServerConnection& c);
  // Charges a packet of `size` bytes read at the relay's receipt; false when it is dropped.
  bool AdmitPacket(ServerConnection& c, size_t size);
  // Counts and charges a packet's message worth `cost`; false when it is dropped.
  bool AdmitMessage(ServerConnection& c, double cost);
  void OnHello(ServerConnection& c, const wire::Hello& m);
  void Refuse(ServerConnection& c, const std::string& reason);
  void Close(ServerConnection& c, bool flushFirst);
  // Closes the connections that said no hello in time or fell too far behind, and frees
  // the slots of unfinished handshakes.
  void Sweep(double now);

 private:
  void CloseFlooding(ServerConnection& c);
  void SweepLateHellos(double now);
  void SweepQueues();
  void SweepHalfOpen(double now);

  const ServerConfig& config_;
  const ServerClock& clock_;
  ServerStats& stats_;
  ConnectionTable& connections_;
  Relay& relay_;
  RoomMatchmaker& matchmaker_;
  uint32_t fingerprint_;
  _ENetHost* host_ = nullptr;
  uint32_t nextConnectionId_ = 1;
  // Per peer slot: since when it has been half-open (negative when it is not).
  std::vector<double> halfOpenSince_;
  std::vector<std::pair<double, size_t>> halfOpen_;
};
