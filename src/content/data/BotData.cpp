/*
 * Reads the bots' reaction, aim, range and timing values with their limits, then checks the gun
 * names one by one, so an unknown name is reported at its own place in the list.
 */
#include "content/data/BotData.h"

#include "content/kit/DataNode.h"

BotData BotData::Read(const DataNode& node) {
  BotData d;
  d.reactionSeconds = node["reactionSeconds"].Float(0.0f, 2.0f);
  d.aimSpreadDegrees = node["aimSpreadDegrees"].Float(0.0f, 45.0f);
  d.leadFraction = node["leadFraction"].Float(0.0f, 1.5f);
  d.bulletTravelSpeed = node["bulletTravelSpeed"].Float(1.0f, 200.0f);
  d.aimDegrees = node["aimDegrees"].Float(1.0f, 90.0f);
  d.fireRange = node["fireRange"].Float(1.0f, 200.0f);
  d.standOff = node["standOff"].Float(0.5f, 50.0f);
  d.pickupRange = node["pickupRange"].Float(0.0f, 100.0f);
  d.respawnSeconds = node["respawnSeconds"].Float(0.0f, 60.0f);
  d.spawnGraceSeconds = node["spawnGraceSeconds"].Float(0.0f, 10.0f);
  d.guns = node["guns"].Strings();
  // Guns are given out by bot number, so an empty list would leave nothing to choose from.
  if (d.guns.empty()) node["guns"].Fail("at least one gun name");
  for (size_t i = 0; i < d.guns.size(); ++i) {
    const std::string& gun = d.guns[i];
    // The comparison is exact, including case: "pistol" is refused.
    if (gun != "Pistol" && gun != "Minigun" && gun != "Cannon") node["guns"][i].Fail("\"Pistol\", \"Minigun\" or \"Cannon\"");
  }
  return d;
}
