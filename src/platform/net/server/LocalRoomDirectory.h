#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/net/server/Room.h"
#include "platform/net/server/RoomDirectory.h"

// The directory of a lone server: its own rooms, oldest first. Never sends anyone elsewhere
// and issues no tickets, so that no room can be entered by its name alone.
class LocalRoomDirectory : public RoomDirectory {
 public:
  // `rooms` is the server's list; `capacitySeats` what the server may seat in all.
  LocalRoomDirectory(const std::vector<std::unique_ptr<Room>>& rooms, int capacitySeats)
      : rooms_(rooms), capacitySeats_(capacitySeats) {}

  Placement FindSeat() override;
  Placement PlaceRoom(const RoomEntry& room) override;
  bool Seat(const RoomEntry&, const std::string&) override { return true; }
  bool CheckTicket(const std::string&, const std::string&, RoomEntry&) override { return false; }
  void Release(const std::string&, const std::string&) override {}
  void RoomChanged(const RoomEntry&) override {}
  void RoomClosed(const std::string&) override {}
  void Tick(double, const std::vector<RoomEntry>&, int) override {}

 private:
  const std::vector<std::unique_ptr<Room>>& rooms_;
  int capacitySeats_;
};
