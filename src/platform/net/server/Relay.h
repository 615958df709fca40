#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/net/server/ConnectionTable.h"
#include "platform/net/server/LatencyHistogram.h"
#include "platform/net/server/MessageValidator.h"
#include "platform/net/server/ReliableOutbox.h"
#include "platform/net/server/Room.h"
#include "platform/net/server/ServerClock.h"
#include "platform/net/server/ServerConfig.h"
#include "platform/net/server/ServerStats.h"
#include "platform/net/wire/MessageCatalogue.h"
#include "platform/net/wire/WireCodec.h"

struct _ENetHost;

// The room traffic of the server: what players send each other (objects, calls, scenes and
// positions), the replay of a room's buffer to its joiners, and the round's sending with the
// latency it is timed by. The connections, rooms and stats belong to the server.
class Relay {
 public:
  Relay(const MessageCatalogue& catalogue, const ServerConfig& config, const ServerClock& clock, ServerStats& stats,
        ConnectionTable& connections, const std::vector<std::unique_ptr<Room>>& rooms);

  void Attach(_ENetHost* host);
  // When the message being handled was read: what its limits refill to and its relay is timed from.
  void SetReceipt(double readAt) { currentReceipt_ = readAt; }
  double receipt() const { return currentReceipt_; }

  void OnCreateObject(ServerConnection& c, const wire::CreateObject& m);
  void OnDestroyObject(ServerConnection& c, int32_t view, bool tellOthers);
  void OnCall(ServerConnection& c, wire::CallRequest& m);
  void OnPositions(ServerConnection& c, const wire::Positions& m);
  void OnSceneRequest(ServerConnection& c, const wire::SceneRequest& m);

  void Send(ServerConnection& c, const wire::ServerMessage& m);
  void SendToOthers(Room& room, int32_t except, const wire::ServerMessage& m);
  void SendToOthers(Room& room, int32_t except, const std::vector<uint8_t>& bytes);
  // Hands what the round holds for this connection to ENet at once.
  void SendNow(ServerConnection& c) { outbox_.SendNow(c); }
  void Drop(ServerConnection& c) { outbox_.Drop(c); }
  // Streams the room's buffer to its joiner, holding the room's traffic back meanwhile.
  void StartReplay(ServerConnection& c, const Room& room);
  void EndReplay(ServerConnection& c, bool sendHeld);

  // Hands the round's reliable messages to ENet and onto the socket.
  void SendReliable();
  void SendDuePositions(double now);
  void LogIntervalIfDue(double now);

 private:
  // Counts a message that the validator refused; true when it was accepted.
  bool Admit(const MessageValidator::Result& result, ServerConnection& c);
  // Times the message being handled from its read to when the round has sent it on.
  void TimeRelay();
  Room::CallSlot SlotOf(const wire::CallRequest& m) const;
  bool ChargeBot(ServerConnection& c, Room& room, int32_t owner, double cost);
  void StreamReplay(ServerConnection& c);
  void StreamReplays();
  void SendRoomPositions(Room& room);
  void LogInterval(double now);

  const MessageCatalogue& catalogue_;
  WireCodec codec_;
  const ServerConfig& config_;
  const ServerClock& clock_;
  ServerStats& stats_;
  ConnectionTable& connections_;
  const std::vector<std::unique_ptr<Room>>& rooms_;
  MessageValidator validator_;
  _ENetHost* host_ = nullptr;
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
  std::vector<uint8_t> scratch_;
  // The relay's latency since the last interval logged.
  LatencyHistogram intervalLatency_;
  uint64_t intervalCallsFrom_ = 0;
  double intervalStart_ = 0.0;
  // Kept between ticks so that sending positions allocates nothing once warm.
  std::vector<Room::PendingPosition> pending_;
  std::vector<uint8_t> entryBytes_;
  std::vector<size_t> entryEnds_;
  std::vector<uint8_t> positionPacket_;
  std::vector<uint8_t> replayPacket_;
  std::vector<uint32_t> replaying_;
};
