#pragma once

#include <string>
#include <vector>

// How many bot seats a room holds: bots make up the room to its fill while people are in it,
// and give way to people, so that a bot never keeps a person out.
class BotSeats {
 public:
  // The bots a room of `humans` people wants, for a fill of `botFill` players and a room of
  // `maxPlayers` seats. A room nobody is in wants none: bots keep nobody company.
  static int Wanted(int humans, int botFill, int maxPlayers);
  // A nickname for a new bot that none of `taken` has.
  static std::string Nickname(const std::vector<std::string>& taken);
};
