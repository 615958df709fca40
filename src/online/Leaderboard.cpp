/*
 * Every refresh goes through UpdateSortList, which copies the service's players, sorts the copy
 * and writes it into the row texts. Being enabled adds this object as a network listener and being
 * disabled removes it, so joins and departures refresh the rows between physics steps.
 */
#include "online/Leaderboard.h"

#include <algorithm>
#include <string>

#include "platform/net/client/NetworkService.h"
#include "platform/ui/Text.h"

bool Leaderboard::sortByScore(const NetPlayer& a, const NetPlayer& b) {
  if (a.score != b.score) return a.score > b.score;
  return a.number < b.number;
}

void Leaderboard::OnEnable() {
  if (NetworkService* service = NetworkService::Find()) service->AddListener(this, this);
}

void Leaderboard::OnDisable() {
  if (NetworkService* service = NetworkService::Find()) service->RemoveListener(this);
}

void Leaderboard::FixedUpdate() { UpdateSortList(); }
void Leaderboard::OnPlayerEnteredRoom(const NetPlayer&) { UpdateSortList(); }
void Leaderboard::OnPlayerLeftRoom(const NetPlayer&) { UpdateSortList(); }

void Leaderboard::UpdateSortList() {
  if (text) text->text.clear();
  NetworkService* service = NetworkService::Find();
  playerList = service ? service->players() : std::vector<NetPlayer>{};
  std::sort(playerList.begin(), playerList.end(), sortByScore);
  playerIDs.clear();
  // Filled after the sort, so playerIDs[i] and playerList[i] are the same player.
  for (const NetPlayer& p : playerList) playerIDs.push_back(p.number);
  // Before this device is in a room it has no number, and no row is its own.
  int32_t local = service && service->inRoom() ? service->localPlayerNumber() : 0;
  // Stops at the shorter of kRows and the texts supplied: with 4 texts and 12 players, ranks 1 to
  // 4 show.
  for (int i = 0; i < kRows && i < static_cast<int>(playerTexts.size()); ++i) {
    Text* row = playerTexts[i].get();
    if (!row) continue;
    std::string rank = std::to_string(i + 1) + ". ";
    if (i < static_cast<int>(playerList.size())) {
      bool mine = local != 0 && playerIDs[i] == local;
      row->color = mine ? me : otherPlayer;
      row->bold = mine;
      row->text = rank + playerList[i].nickname + "\n";
    } else {
      // With three players, the fourth row shows just "4. ".
      row->color = otherPlayer;
      row->text = rank;
    }
  }
}
