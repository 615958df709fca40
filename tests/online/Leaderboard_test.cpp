#include "online/Leaderboard.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace {

std::vector<std::string> Ranked(std::vector<NetPlayer> players) {
  std::sort(players.begin(), players.end(), Leaderboard::sortByScore);
  std::vector<std::string> out;
  for (const NetPlayer& p : players) out.push_back(p.nickname);
  return out;
}

NetPlayer P(int32_t number, const char* nick, int32_t score) { return NetPlayer{number, nick, score}; }

TEST(LeaderboardOrder, HigherScoresFirstAndEqualScoresByWhoJoinedFirst) {
  struct Case {
    std::vector<NetPlayer> players;
    std::vector<std::string> expected;
  };
  const std::vector<Case> table = {
      {{P(1, "a", 5), P(2, "b", 30), P(3, "c", 12)}, {"b", "c", "a"}},
      // Ties keep the room's join order whatever order the list comes in, on every device.
      {{P(4, "d", 10), P(2, "b", 10), P(3, "c", 10)}, {"b", "c", "d"}},
      // Never published counts as 0, below any score; negative scores are beneath it.
      {{P(1, "a", 0), P(2, "b", -3), P(3, "c", 1)}, {"c", "a", "b"}},
  };
  for (const Case& c : table) EXPECT_EQ(Ranked(c.players), c.expected);
  // A strict weak order: nobody ranks above themselves or both above and below another.
  for (const NetPlayer& a : table[1].players) {
    EXPECT_FALSE(Leaderboard::sortByScore(a, a));
    for (const NetPlayer& b : table[1].players)
      EXPECT_FALSE(Leaderboard::sortByScore(a, b) && Leaderboard::sortByScore(b, a));
  }
}

// With no room about, the rows show only their ranks, none of them bold.
TEST_F(EngineTest, LeaderboardRowsWithoutARoomShowOnlyTheirRanks) {
  auto* board = GameObject::Create("Board")->AddComponent<Leaderboard>();
  for (int i = 0; i < Leaderboard::kRows; ++i) {
    auto* row = GameObject::Create("Row", board->transform())->AddComponent<Text>();
    row->text = "stale";
    row->bold = true;
    board->playerTexts.push_back(row);
  }
  board->UpdateSortList();
  for (int i = 0; i < Leaderboard::kRows; ++i) {
    EXPECT_EQ(board->playerTexts[i]->text, std::to_string(i + 1) + ". ");
    EXPECT_EQ(board->playerTexts[i]->color, board->otherPlayer);
  }
}

}  // namespace
