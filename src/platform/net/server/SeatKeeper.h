#pragma once

#include <memory>
#include <vector>

#include "platform/net/server/ConnectionGate.h"
#include "platform/net/server/ConnectionTable.h"
#include "platform/net/server/Relay.h"
#include "platform/net/server/Room.h"
#include "platform/net/server/RoomMatchmaker.h"
#include "platform/net/server/ServerClock.h"
#include "platform/net/server/ServerConfig.h"
#include "platform/net/server/ServerStats.h"
#include "platform/net/wire/WireMessages.h"

// Seats of players whose connection dropped: held for a while (the number stays taken, the
// objects and score stay, nobody is told), given back whole to a connection that brings the
// seat's token, and released as an ordinary leave when the time is up. A held seat keeps
// the connection it had, without a peer, so that the room's traffic meanwhile goes into its
// stream as if it were there.
class SeatKeeper {
 public:
  SeatKeeper(const ServerConfig& config, const ServerClock& clock, ServerStats& stats, ConnectionTable& connections,
             const std::vector<std::unique_ptr<Room>>& rooms, Relay& relay, RoomMatchmaker& matchmaker,
             ConnectionGate& gate);

  // The connection of `c` dropped. Holds its seat and returns true, or returns false when it
  // has no seat to hold (the drop is then handled as a leave).
  bool Hold(ServerConnection& c, uint32_t disconnectData);
  void OnRejoin(ServerConnection& c, const wire::Rejoin& m);
  // Releases the seats whose time is up, as leaves.
  void Sweep(double now);

 private:
  void Refuse(ServerConnection& c, const std::string& reason);
  // Takes the seat's old connection out of the way of the one that took the seat over.
  void Retire(ServerConnection& old);
  void Release(ServerConnection& held);

  const ServerConfig& config_;
  const ServerClock& clock_;
  ServerStats& stats_;
  ConnectionTable& connections_;
  const std::vector<std::unique_ptr<Room>>& rooms_;
  Relay& relay_;
  RoomMatchmaker& matchmaker_;
  ConnectionGate& gate_;
};
