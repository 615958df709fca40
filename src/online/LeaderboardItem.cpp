/*
 * Set stores the player and place first, because UpdateScore builds the row's text from those
 * fields, not from arguments.
 */
#include "online/LeaderboardItem.h"

#include <string>

#include "platform/ui/Text.h"

void LeaderboardItem::Set(const NetPlayer& playerSet, int placetwo) {
  player = playerSet;
  place = placetwo;
  UpdateScore();
  if (text) text->color = player.isLocal ? glm::vec4(0.0f, 1.0f, 0.0f, 1.0f) : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
}

void LeaderboardItem::UpdateScore() {
  if (text) text->text = std::to_string(place) + ". " + player.nickname;
}
