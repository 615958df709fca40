#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/net/client/NetPlayer.h"
#include "platform/net/client/NetworkListener.h"

class Text;

// The room's top ten by the score each owner publishes, the local player's row in bold.
// Rebuilt from the service's player list every physics step and when someone comes or goes.
class Leaderboard : public Component, public NetworkListener {
 public:
  static constexpr int kRows = 10;

  Ref<Text> text;
  std::vector<NetPlayer> playerList;
  std::vector<int32_t> playerIDs;
  std::vector<Ref<Text>> playerTexts;
  glm::vec4 me{0.35f, 0.85f, 0.45f, 1.0f};
  glm::vec4 otherPlayer{1.0f, 1.0f, 1.0f, 1.0f};

  void UpdateSortList();
  // Higher scores first. Equal scores go by room player number, lower (the earlier joiner)
  // first: the same order on every device and no rows swapping from one step to the next.
  static bool sortByScore(const NetPlayer& a, const NetPlayer& b);

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnPlayerEnteredRoom(const NetPlayer& player) override;
  void OnPlayerLeftRoom(const NetPlayer& player) override;
};
