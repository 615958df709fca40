#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/net/client/NetPlayer.h"

class Text;

// One ranked row on its own: place and nickname, green for the local player, red for others.
class LeaderboardItem : public Component {
 public:
  Ref<Text> text;
  NetPlayer player;
  int place = 0;

  void Set(const NetPlayer& playerSet, int placetwo);
  void UpdateScore();
};
