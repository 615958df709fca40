#pragma once

#include "shared/Gun.h"


// The six statistics an airplane gets from its upgrade points, computed the same way for
// the single-player and the networked airplane.
struct AirplaneStats {
  float maxHealth = 100.0f;
  float healthRegen = 0.0f;
  float bulletSpeed = 0.0f;
  float bulletDamage = 0.0f;
  float reload = 0.0f;
  float movementSpeed = 0.0f;
  // For a minigun-style gun: its capacity and refill rate with the reload bonus.
  float maxShots = 0.0f;
  float reloadMultiplier = 0.0f;
};

// One statistic's button as the computation reads it: gain per point and points spent.
struct UpgradeLevel {
  float influence = 0.0f;
  int points = 0;
};

struct UpgradeLevels {
  UpgradeLevel healthRegen, maxHealth, bulletSpeed, bulletDamage, reload, movementSpeed;
};

// What a running nitro adds to the movement speed. It is a term of the computation, not a
// change made to the computed figure, so that a recomputation during the boost keeps it
// and the boost's end takes away exactly what it gave.
inline constexpr float kNitroSpeedBoost = 3.0f;

// `configuredMinigun` holds the minigun's values as configured: the capacity and refill
// rate are that plus the reload bonus, so the same points always give the same figures.
// `speedBoost` is the lift of whatever boost runs now (0 when none does).
AirplaneStats ComputeStats(const UpgradeLevels& levels, const Gun& currentGun, const Gun& configuredMinigun,
                           float defaultBulletSpeed, float defaultMoveSpeed, float speedBoost = 0.0f);

// A health pickup brings health up to 100 and never lowers a higher health.
float HealthAfterPickup(float health);
