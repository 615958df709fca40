/*
 * Makes seat tokens from kernel random bytes and compares them without stopping at the first
 * mismatch.
 */
#include "platform/net/server/SeatToken.h"

#include <array>
#include <cstdint>
#include <cerrno>
#include <cstdlib>

#include <sys/random.h>

#include "platform/log/Log.h"

std::string SeatToken::Make() {
  std::array<uint8_t, 16> bytes{};
  size_t got = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so each pass asks
  // only for the rest.
  while (got < bytes.size()) {
    ssize_t n = getrandom(bytes.data() + got, bytes.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A guessable token would hand seats to strangers: better no server than that.
      Log::Error("the system's random source failed; cannot make seat tokens");
      std::abort();
    }
    got += static_cast<size_t>(n);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string token;
  for (uint8_t b : bytes) {
    // High half first: 0xA7 becomes "a7".
    token.push_back(kHex[b >> 4]);
    token.push_back(kHex[b & 15]);
  }
  return token;
}

bool SeatToken::Same(std::string_view a, std::string_view b) {
  // Two empty strings count as different, so an absent token matches nothing.
  if (a.size() != b.size() || a.empty()) return false;
  unsigned difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
  return difference == 0;
}
