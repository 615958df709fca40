/*
 * Answers from the server's own rooms where a player or a new room can go; neither answer reserves
 * anything.
 */
#include "platform/net/server/LocalRoomDirectory.h"

using Outcome = RoomDirectory::Placement::Outcome;

RoomDirectory::Placement LocalRoomDirectory::FindSeat() {
  for (const auto& room : rooms_) {
    if (room->visible() && room->CanJoin()) return {Outcome::Here, room->name()};
  }
  return {Outcome::NoRoom};
}

RoomDirectory::Placement LocalRoomDirectory::PlaceRoom(const RoomEntry& entry) {
  int seats = 0;
  for (const auto& room : rooms_) {
    if (room->name() == entry.name) return {Outcome::NameTaken, entry.name};
    seats += room->maxPlayers();
  }
  // Rooms count at full size, however few play: with capacity 20, two rooms of 8 leave no place
  // for 6.
  if (seats + entry.maxPlayers > capacitySeats_) return {Outcome::Full, entry.name};
  return {Outcome::Here, entry.name};
}
