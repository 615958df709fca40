#pragma once

#include <string>
#include <string_view>

// The secret a player is given with its seat, to take the seat back after a drop: 128 bits
// from the system's random source, as 32 hex digits so that it travels as plain text.
// Never log or show one.
class SeatToken {
 public:
  static std::string Make();
  // Compares in time that does not depend on where the two differ, so that timing the
  // server's answers tells nothing about a seat's token.
  static bool Same(std::string_view a, std::string_view b);
};
