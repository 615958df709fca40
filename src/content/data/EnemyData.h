#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "content/kit/SoundData.h"
#include "content/kit/StripData.h"
#include "platform/shake/CameraShakePreset.h"
#include "shared/Worlds.h"

class DataNode;

// The enemies of data/enemies.json: three levels shared by every world, each world's bullet
// and bar colours, and what all of them share.
struct EnemyData {
  struct Bullet {
    std::string sprite;
    float radius = 0.16f;  // of the hit circle, world units
    float scale = 1.0f;
    float lifetime = 6.0f;
  };
  // The burst of sparks where a bullet hits.
  struct HitEffect {
    int count = 6;
    glm::vec2 speed{2.0f, 4.5f};  // slowest and fastest
    glm::vec2 lifetime{0.15f, 0.35f};
    glm::vec2 size{0.06f, 0.14f};
    glm::vec4 colour{1.0f};
  };
  struct Explosion {
    StripData strip;
    SoundData sound;
  };
  struct HealthBar {
    float width = 1.1f, height = 0.14f, gap = 0.25f;  // world units
  };
  struct Level {
    glm::vec2 size{1.6f, 0.9f};  // the picture in world units, length by height
    float scale = 1.0f;
    int worth = 5;  // score; the coins are twice that and two
    float bulletSpeed = 8.0f;
    float sinIntensity = 0.0f, sinFrequency = 1.0f;
    bool largeExplosion = false;
    CameraShakePreset shake;
  };
  struct World {
    float bulletDamage = 5.0f;
    glm::vec4 bulletTint{1.0f};
    glm::vec4 healthBar{1.0f};
  };

  Bullet bullet;
  StripData hitMarker;
  HitEffect hitEffect;
  StripData muzzleFlash;
  Explosion small, large;
  SoundData shot, shieldImpact;
  HealthBar healthBar;
  std::array<Level, 3> levels;
  std::array<World, Worlds::kAll.size()> worlds;  // by world index

  static EnemyData Read(const DataNode& root);
};
