#pragma once

#include "shared/Sound.h"
#include "platform/shake/CameraShakePreset.h"

struct Template;

// A gun of either airplane: configured data, plus the shots left of a minigun.
struct Gun {
  std::string name;  // "Pistol", "Minigun" or "Cannon"
  CameraShakePreset shotEffect;
  Sound gunShot;
  float shootRate = 0.3f;
  float damage = 10.0f;
  const Template* bullet = nullptr;
  float shootBackForce = 1.0f;
  bool miniGunStyle = false;
  float maxShots = 30.0f;
  float shots = 0.0f;
  float reloadMultiplier = 5.0f;
  Sound windUp;
  Sound windDown;
  float damageInfluence = 1.0f;
  float reloadInfluence = 1.0f;
};
