#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/server/LocalRoomDirectory.h"
#include "platform/net/server/Relay.h"
#include "platform/net/server/RedisRoomDirectory.h"
#include "platform/net/server/Room.h"
#include "platform/net/server/ServerClock.h"
#include "platform/net/server/ServerConfig.h"
#include "platform/net/server/ServerConnection.h"
#include "platform/net/server/ServerStats.h"
#include "platform/net/wire/MessageCatalogue.h"

// Who is in which room: joins (random, created, or by name with a ticket), redirects to other
// servers, leaving with its hand-over of the master, and the directory that all of it is
// agreed with. The rooms belong to the server; they are opened and closed here.
class RoomMatchmaker {
 public:
  RoomMatchmaker(const MessageCatalogue& catalogue, const ServerConfig& config, const ServerClock& clock,
                 ServerStats& stats, std::vector<std::unique_ptr<Room>>& rooms, Relay& relay);

  // Starts the directory, shared when the configuration names one; `port` is the one bound.
  bool StartDirectory(uint16_t port, std::string& error);
  // Tells the directory what this server holds.
  void TickDirectory(double now);

  void OnNickname(ServerConnection& c, const wire::SetNickname& m);
  void OnScore(ServerConnection& c, const wire::SetScore& m);
  void OnJoinRandom(ServerConnection& c);
  void OnCreateRoom(ServerConnection& c, const wire::CreateRoom& m);
  void OnJoinNamed(ServerConnection& c, const wire::JoinNamed& m);
  void LeaveRoom(ServerConnection& c);

  const Room* FindRoom(const std::string& name) const;
  // Null for a server that is its own directory.
  const RedisRoomDirectory* sharedDirectory() const { return redis_.get(); }

 private:
  static RoomDirectory::RoomEntry EntryOf(const Room& room);
  Room& OpenRoom(const std::string& name, bool visible, bool open, int maxPlayers);
  // Seats the connection in a room of this server through the directory.
  void SeatHere(ServerConnection& c, Room& room, const std::string& ticket, wire::JoinKind kind);
  void Join(ServerConnection& c, Room& room);
  // Seats or unseats bots until the room holds as many as its people want.
  void FillBots(Room& room);
  // Unseats the newest bots, each a leave for everyone, until at most `wanted` are left.
  void TrimBots(Room& room, int wanted);
  void OnBotScore(ServerConnection& c, const wire::SetScore& m);
  // Charges a join by the replay it costs; false (and the join refused) when it cannot pay.
  bool ChargeJoin(ServerConnection& c, const Room& room, wire::JoinKind kind);
  int SeatsInUse() const;
  Room* FindRoomByName(const std::string& name);
  void DeleteRoomIfEmpty(Room* room);

  const MessageCatalogue& catalogue_;
  const ServerConfig& config_;
  const ServerClock& clock_;
  ServerStats& stats_;
  std::vector<std::unique_ptr<Room>>& rooms_;  // in creation order: random joins fill the oldest first
  Relay& relay_;
  std::unique_ptr<LocalRoomDirectory> local_;
  std::unique_ptr<RedisRoomDirectory> redis_;
  RoomDirectory* directory_ = nullptr;
};
