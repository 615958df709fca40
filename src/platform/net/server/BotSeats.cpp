#include "platform/net/server/BotSeats.h"

#include <algorithm>

namespace {

// Marked as bots in their names too, so that people who see only a nickname (the killfeed)
// know whom they shot.
constexpr const char* kNames[] = {"Bot Ace",   "Bot Falcon", "Bot Hawk",    "Bot Kestrel", "Bot Osprey",
                                  "Bot Raven", "Bot Swift",  "Bot Condor",  "Bot Harrier", "Bot Merlin",
                                  "Bot Kite",  "Bot Eagle",  "Bot Gull",    "Bot Heron",   "Bot Ibis",
                                  "Bot Jay",   "Bot Lark",   "Bot Owl",     "Bot Wren",    "Bot Shrike"};

}  // namespace

int BotSeats::Wanted(int humans, int botFill, int maxPlayers) {
  if (humans <= 0 || botFill <= 0 || maxPlayers <= 0) return 0;
  return std::max(0, std::min(botFill, maxPlayers) - humans);
}

std::string BotSeats::Nickname(const std::vector<std::string>& taken) {
  for (const char* name : kNames) {
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
  }
  // More bots than names: number them on.
  for (int n = 2;; ++n) {
    std::string name = std::string(kNames[0]) + " " + std::to_string(n);
    if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
  }
}
