#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where rooms are found and placed. A lone server is its own directory; servers that share a
// directory find seats in each other's rooms and send the joiner to the room's server.
// Called from the server's thread only.
class RoomDirectory {
 public:
  struct RoomEntry {
    std::string name;
    bool visible = true;
    bool open = true;
    int players = 0;
    int maxPlayers = 0;
  };
  struct Placement {
    enum class Outcome { Here, Elsewhere, NoRoom, NameTaken, Full };
    Outcome outcome = Outcome::NoRoom;
    std::string room;
    // For a room elsewhere: its server's address, and the ticket of the seat held there.
    std::string host;
    uint16_t port = 0;
    std::string ticket;
  };

  virtual ~RoomDirectory() = default;

  // Join random: a visible, open room with a free seat, the seat held for the joiner.
  virtual Placement FindSeat() = 0;
  // Create: a new room placed on the least-loaded server, its first seat held for the creator.
  virtual Placement PlaceRoom(const RoomEntry& room) = 0;
  // The held seat is taken: `room` now holds room.players players here. False when the
  // ticket is not (or no longer) valid: the seat went to nobody and the join is refused.
  virtual bool Seat(const RoomEntry& room, const std::string& ticket) = 0;
  // A joiner sent here with a ticket: true when its seat is held in a room that lives here,
  // with the room's options in `room` (to open it when it is new).
  virtual bool CheckTicket(const std::string& name, const std::string& ticket, RoomEntry& room) = 0;
  // Gives a held seat back (the joiner could not be seated after all).
  virtual void Release(const std::string& name, const std::string& ticket) = 0;
  virtual void RoomChanged(const RoomEntry& room) = 0;
  virtual void RoomClosed(const std::string& name) = 0;
  // Called each housekeeping round with this server's rooms and seats in use.
  virtual void Tick(double now, const std::vector<RoomEntry>& rooms, int seatsInUse) = 0;
};
