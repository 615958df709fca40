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

// `configuredMinigun` holds the minigun's values as configured: the capacity and refill
// rate are that plus the reload bonus, so the same points always give the same figures.
AirplaneStats ComputeStats(const UpgradeLevels& levels, const Gun& currentGun, const Gun& configuredMinigun,
                           float defaultBulletSpeed, float defaultMoveSpeed);

// A health pickup brings health up to 100 and never lowers a higher health.
float HealthAfterPickup(float health);
