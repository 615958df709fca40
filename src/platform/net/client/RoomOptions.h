#pragma once

#include <cstdint>

// Options of a room being created.
struct RoomOptions {
  bool visible = true;  // found by random joins
  bool open = true;     // others may join
  uint8_t maxPlayers = 20;
  // Bots make up the room to this many players while fewer people are in it; 0: none.
  uint8_t botFill = 0;
};
