#include "content/data/UpgradeData.h"

#include "content/kit/DataNode.h"

UpgradeData UpgradeData::Read(const DataNode& node) {
  // A point may also take away (a shorter reload is a negative gain); a hundred per point
  // is already beyond any statistic's scale.
  constexpr float kMin = -100.0f, kMax = 100.0f;
  UpgradeData u;
  u.healthRegen = node["healthRegen"].Float(kMin, kMax);
  u.maxHealth = node["maxHealth"].Float(kMin, kMax);
  u.bulletSpeed = node["bulletSpeed"].Float(kMin, kMax);
  u.bulletDamage = node["bulletDamage"].Float(kMin, kMax);
  u.reload = node["reload"].Float(kMin, kMax);
  u.movementSpeed = node["movementSpeed"].Float(kMin, kMax);
  u.sound = SoundData::Read(node["sound"]);
  return u;
}
