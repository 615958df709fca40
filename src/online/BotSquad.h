#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class BotBrain;
class MultiplayerPlayer;
class NetworkView;
struct NetPlayer;
struct Template;

// The room's bots, flown from the master client. While this device is master, every bot
// seat of the room has an airplane owned by the bot (the ordinary player airplane) with a
// brain that flies it. After a master hand-over the new master finds the bots' airplanes
// already there and flies them on from where they are; a bot without one gets one.
class BotSquad : public Component {
 public:
  const Template* player = nullptr;
  Ref<NetworkView> audioMan;
  std::vector<glm::vec3> spawnPoints;
  // The guns bots fly with, one per bot by its number.
  std::vector<std::string> guns{"Pistol", "Minigun", "Cannon"};
  // Sets up each new brain (content's tuning).
  std::function<void(BotBrain&)> tuneBrain;
  // A bot seat with no airplane in sight for this long gets one: a hand-over or a join may
  // still be bringing the old one.
  float missingSeconds = 0.5f;

  void Update() override;

  // The bots' airplanes this device flies now.
  int flying() const;

 private:
  struct Seat {
    Ref<MultiplayerPlayer> plane;
    double missingSince = -1.0;
  };

  MultiplayerPlayer* FindAirplane(int32_t bot) const;
  MultiplayerPlayer* Launch(const NetPlayer& bot);
  void TakeOver(MultiplayerPlayer& plane, const NetPlayer& bot);
  std::string GunOf(int32_t bot) const;

  std::map<int32_t, Seat> seats_;
};
