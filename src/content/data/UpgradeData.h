#pragma once

#include "content/kit/SoundData.h"

class DataNode;

// What one point in each of the six statistics gives, and the sound of spending it
// (data/game.json "upgrades").
struct UpgradeData {
  float healthRegen = 0.0f, maxHealth = 0.0f, bulletSpeed = 0.0f, bulletDamage = 0.0f, reload = 0.0f,
        movementSpeed = 0.0f;
  SoundData sound;

  static UpgradeData Read(const DataNode& node);
};
