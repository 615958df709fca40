#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/kit/SoundData.h"
#include "content/kit/StripData.h"
#include "platform/shake/CameraShakePreset.h"
#include "shared/Worlds.h"

class DataNode;

// The bosses of data/bosses.json: the shot and beam every boss fires, and for each world its
// look, its numbers and the pattern it plays.
struct BossData {
  struct Shot {
    std::string sprite;
    float radius = 0.22f;  // of the hit circle, world units
    float scale = 1.0f;
  };
  struct Laser {
    std::string sprite;
    float length = 20.0f, width = 0.5f;  // world units
    float hitInterval = 0.4f;  // while the airplane stays in the beam
    float warmUp = 0.35f;      // thin and harmless first
  };
  // One tick as the file writes it: {"t": seconds after the boss came in, "fire": "shot" | "laser"}.
  struct Step {
    float t = 0.0f;
    bool laser = false;
    bool operator==(const Step&) const = default;
  };
  struct World {
    std::string sprite;
    glm::vec2 size{4.8f, 3.2f};  // the picture in world units, length by height
    float scale = 1.0f;
    // From the screen's right edge, where the boss comes in, to its middle: it holds its
    // place inside the screen.
    float inset = 3.0f;
    int worth = 100;
    float shootSpeed = 9.0f;
    float shotDamage = 6.0f;
    float laserDamage = 5.0f;
    // The boss's own random fire (its wave's shootRate), which outlasts the pattern.
    float bulletSpeed = 8.0f;
    glm::vec4 shotTint{1.0f};
    glm::vec4 beamColour{1.0f};
    glm::vec4 barColour{1.0f};
    CameraShakePreset shake;
    std::vector<Step> pattern;
  };

  Shot shot;
  Laser laser;
  StripData muzzleFlash;
  StripData explosion;
  SoundData explosionSound;
  SoundData shootSound;
  glm::vec2 healthBar{3.0f, 0.22f};  // width and height, world units
  std::array<World, Worlds::kAll.size()> worlds;  // by world index

  // Throws DataError naming the file, the key and what was expected.
  static BossData Read(const DataNode& root);
  static std::vector<Step> ReadPattern(const DataNode& list);
  // A pattern as the file writes it, for pasting a recorded one into the file.
  static std::string WritePattern(const std::vector<Step>& pattern);
};
