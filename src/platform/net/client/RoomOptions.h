#pragma once

#include <cstdint>

// Options of a room being created.
struct RoomOptions {
  bool visible = true;  // found by random joins
  bool open = true;     // others may join
  uint8_t maxPlayers = 20;
};
