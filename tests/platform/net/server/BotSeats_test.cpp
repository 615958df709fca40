#include <algorithm>

#include <gtest/gtest.h>

#include "platform/net/server/BotSeats.h"

TEST(BotSeats, BotsMakeUpTheFillAndGiveWayToPeople) {
  struct Case {
    int humans, botFill, maxPlayers, wanted;
  };
  const Case cases[] = {
      {1, 6, 20, 5},  {2, 6, 20, 4},   {5, 6, 20, 1}, {6, 6, 20, 0}, {9, 6, 20, 0},
      {0, 6, 20, 0},  // nobody to keep company
      {1, 0, 20, 0},  // bots off
      {1, 1, 20, 0},  // a fill of one is its maker alone
      {1, 6, 4, 3},   // never beyond the room's seats
      {1, 20, 20, 19}, {3, 30, 20, 17},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BotSeats::Wanted(c.humans, c.botFill, c.maxPlayers), c.wanted)
        << c.humans << " people, fill " << c.botFill << ", " << c.maxPlayers << " seats";
  }
}

TEST(BotSeats, EveryBotGetsANameOfItsOwnMarkedAsABot) {
  std::vector<std::string> taken{"Bot Ace"};
  for (int i = 0; i < 30; ++i) {
    std::string name = BotSeats::Nickname(taken);
    EXPECT_EQ(name.rfind("Bot ", 0), 0u) << name;
    EXPECT_EQ(std::count(taken.begin(), taken.end(), name), 0) << name;
    EXPECT_LE(name.size(), 14u) << name;  // fits a nickname
    taken.push_back(name);
  }
}
