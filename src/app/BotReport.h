#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"

class Bullet;
class NetworkService;

// What a bot saw of its match, written as JSON when it stops: the room, every player with
// its nickname, whether it is a bot, its kills and deaths as far as this device knows them,
// the skin shown and the bullets seen; the pickups seen and collected; and the longest any
// bullet copy lived here.
class BotReport {
 public:
  // Bots take nicknames that begin with this, which is how they tell each other apart from
  // people: the room holds no other word about a player.
  static constexpr const char* kBotPrefix = "Bot";

  // Looks at the scene after a frame that ended at `time` (seconds).
  void Observe(NetworkService& service, double time);
  bool Write(const std::string& path) const;
  std::string Json() const;

 private:
  struct PlayerSeen {
    std::string nickname;
    bool local = false;
    int kills = 0;
    int deaths = 0;
    std::string skin;
    int bullets = 0;
    float x = 0.0f, y = 0.0f;  // where its airplane was last seen
    bool down = false;         // its airplane is dead here now
    int lifeKills = 0;         // the local airplane's count in this life, which a respawn resets
  };
  struct BulletSeen {
    Ref<Bullet> bullet;
    int32_t owner = 0;
    double born = 0.0;
  };

  void ObservePlayers(NetworkService& service);
  void ObserveBullets(double time);

  std::string room_;
  std::map<int32_t, PlayerSeen> players_;
  std::vector<BulletSeen> live_;
  double longestBullet_ = 0.0;
  int pickupsSeen_ = 0;
  int pickupsCollected_ = 0;
  uint64_t frames_ = 0;
  uint64_t framesInMatch_ = 0;
};
