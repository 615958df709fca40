#pragma once

#include <cstdint>
#include <string>

// A player of the room as the game sees it.
struct NetPlayer {
  int32_t number = 0;  // the room player number: the same on every device, never reused
  std::string nickname;
  int32_t score = 0;   // 0 until the player publishes one
  bool isLocal = false;
  bool isMaster = false;
  bool isBot = false;  // a seat the server fills; the master client flies its airplane
};
