#pragma once

// The six airplane statistics the upgrade shop sells.
enum class Upgrade : int { HealthRegen = 0, MaxHealth = 1, BulletSpeed = 2, BulletDamage = 3, Reload = 4, MovementSpeed = 5 };
