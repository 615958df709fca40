#pragma once

#include <string>
#include <vector>

class DataNode;

// How the room's bots fly and fight, as data/game.json sets it ("online", "bots").
struct BotData {
  float reactionSeconds = 0.25f;  // how late it sees the others
  float aimSpreadDegrees = 6.0f;  // how far its aim wanders
  float leadFraction = 0.5f;      // how much of a target's motion it aims ahead
  float bulletTravelSpeed = 25.0f;
  float aimDegrees = 20.0f;       // fires with its nose this close to its aim
  float fireRange = 18.0f;
  float standOff = 5.0f;          // how close it comes to its target
  float pickupRange = 8.0f;       // a pickup nearer than this draws it away
  float respawnSeconds = 3.0f;    // dead, it waits this long to play again
  float spawnGraceSeconds = 2.0f; // one who has just come back is left alone this long
  std::vector<std::string> guns;  // one per bot, by its number

  static BotData Read(const DataNode& node);
};
