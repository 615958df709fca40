#pragma once

#include <glm/glm.hpp>

#include "content/kit/SoundData.h"
#include "platform/shake/CameraShakePreset.h"

class DataNode;

// The player's airplane as data/game.json sets it ("airplane").
struct AirplaneData {
  float x = 2.4f;  // distance from the screen's left edge, world units
  float defaultMoveSpeed = 6.0f;
  float defaultBulletSpeed = 18.0f;
  // Limits of the rotation's z component while following the pointer.
  float maxAngleUp = 0.87f;
  float maxAngleDown = 0.5f;
  float maxStreakTimer = 2.0f;
  float scale = 0.9f;
  glm::vec2 collider{0.7f, 1.7f};
  CameraShakePreset nitroShake, damageShake;
  SoundData healthGain, nitroPowerup, streakEnd, streakStart, streakElim, deathSound;

  static AirplaneData Read(const DataNode& node);
};
