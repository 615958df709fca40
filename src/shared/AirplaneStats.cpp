/*
 * Computes an airplane's statistics afresh from base values, upgrade points and the gun; it keeps
 * no state, so repeated calls do not stack bonuses.
 */
#include "shared/AirplaneStats.h"

#include <algorithm>

#include "platform/engine/Mathf.h"

AirplaneStats ComputeStats(const UpgradeLevels& l, const Gun& gun, const Gun& configuredMinigun,
                           float defaultBulletSpeed, float defaultMoveSpeed, float speedBoost) {
  auto gain = [](const UpgradeLevel& u) { return u.influence * static_cast<float>(u.points); };
  AirplaneStats s;
  s.maxHealth = 100.0f + gain(l.maxHealth);
  s.healthRegen = gain(l.healthRegen);
  s.bulletSpeed = defaultBulletSpeed + gain(l.bulletSpeed);
  // The gun weighs the bonus: damage 10, a gain of 20 and damageInfluence 0.5 give 20.
  s.bulletDamage = gun.damage + gain(l.bulletDamage) * gun.damageInfluence;
  s.reload = gun.shootRate + gain(l.reload) * gun.reloadInfluence;
  s.movementSpeed = defaultMoveSpeed + gain(l.movementSpeed) + speedBoost;
  // Bonuses are rounded to whole numbers: 4 reload points add 3 shots (from 2.8) and 2 to the
  // refill rate.
  s.maxShots = configuredMinigun.maxShots + static_cast<float>(Mathf::RoundToInt(static_cast<float>(l.reload.points) * 0.7f));
  s.reloadMultiplier =
      configuredMinigun.reloadMultiplier + static_cast<float>(Mathf::RoundToInt(static_cast<float>(l.reload.points) * 0.5f));
  return s;
}

float HealthAfterPickup(float health) { return std::max(health, 100.0f); }
