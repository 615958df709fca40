#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/server/LocalRoomDirectory.h"
#include "platform/net/server/RedisConnection.h"

// A room directory shared by several servers through Redis. Each server registers its
// address and load and its rooms under keys that expire unless its heartbeat renews them, so
// a server that dies leaves the directory by itself. Seats and names change only inside
// scripts that Redis runs atomically: two servers never seat a 21st player in one room nor
// open two rooms under one name. While Redis cannot be reached the server serves its own
// rooms alone (through `local`) and registers again when it is back.
class RedisRoomDirectory : public RoomDirectory {
 public:
  struct Settings {
    std::string redisHost;
    uint16_t redisPort = 6379;
    // This server as clients reach it, and what it may seat in all its rooms.
    std::string publicHost;
    uint16_t publicPort = 0;
    int capacitySeats = 0;
    double heartbeatSeconds = 1.0;
    double expirySeconds = 3.0;
    double seatHoldSeconds = 5.0;
    int timeoutMs = 250;
  };
  // A registered server as the directory lists it.
  struct ServerInfo {
    std::string id;
    int seats = 0;
    int capacity = 0;
  };
  // A room as the directory lists it.
  struct RoomInfo {
    std::string name;
    std::string server;
    int players = 0;
    int maxPlayers = 0;
  };

  RedisRoomDirectory(Settings settings, LocalRoomDirectory& local);

  Placement FindSeat() override;
  Placement PlaceRoom(const RoomEntry& room) override;
  bool Seat(const RoomEntry& room, const std::string& ticket) override;
  bool CheckTicket(const std::string& name, const std::string& ticket, RoomEntry& room) override;
  void Release(const std::string& name, const std::string& ticket) override;
  void RoomChanged(const RoomEntry& room) override;
  void RoomClosed(const std::string& name) override;
  void Tick(double now, const std::vector<RoomEntry>& rooms, int seatsInUse) override;

  bool reachable() const { return redis_.connected(); }
  const std::string& id() const { return id_; }

  // What the directory holds now, read through any connection (for tests and tools).
  static std::vector<ServerInfo> Servers(RedisConnection& redis);
  static std::vector<RoomInfo> Rooms(RedisConnection& redis);

 private:
  // Runs a script; on a lost connection says so once and returns an error reply.
  RedisConnection::Reply Script(const char* source, std::vector<std::string> args);
  void Register(const std::vector<RoomEntry>& rooms, int seatsInUse);
  void Lost();
  std::vector<std::string> RoomFields(const RoomEntry& room) const;
  std::string NewTicket();
  std::string Milliseconds(double seconds) const;

  Settings settings_;
  LocalRoomDirectory& local_;
  RedisConnection redis_;
  std::string id_;
  double nextHeartbeat_ = 0.0;
  bool everReached_ = false;
  bool saidUnreachable_ = false;
  uint64_t ticketSalt_[2] = {0, 0};
  uint64_t ticketCount_ = 0;
};
