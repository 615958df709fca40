#pragma once

#include <array>

#include <glm/glm.hpp>

#include "content/kit/SoundData.h"
#include "content/kit/StripData.h"

class DataNode;

// The pickups of a run (data/game.json "pickups"): the four powerups, the parachuter, the
// bar that fills while the airplane holds one, and how often each comes.
struct PickupData {
  struct Bar {
    float width = 1.0f, height = 0.14f;  // world units
    float gap = 0.12f;                   // below the picture
    glm::vec4 colour{1.0f};
  };
  struct Kind {
    const char* key;     // its entry under "powerups", and the part of its names
    float duration = 0;  // seconds the effect lasts
    float delay = 0;     // seconds of holding; 0 collects at the first touch
    int coins = 0;       // what a coin pickup pays into the run
    SoundData collectSound;
  };
  struct Powerups {
    int timeBetweenSpawns = 10;
    float drift = 0.5f;  // a fraction of the run's scroll speed
    float scale = 0.9f;
    float radius = 0.45f;
    StripData collectEffect;
    // In PowerupType order.
    std::array<Kind, 4> kinds{Kind{"health"}, Kind{"shield"}, Kind{"nitro"}, Kind{"coin"}};
  };
  struct Parachuters {
    float timeBetweenSpawns = 5.0f;
    float drift = 0.4f;
    float scale = 1.0f;
    glm::vec2 collider{0.9f, 1.3f};
    float timeToPickup = 1.0f;
    StripData explosion;
    SoundData collectingSound, collectSound;
  };

  // The wobble of a pickup while the airplane holds it: degrees and a fraction of its size,
  // each with its speed in radians a second.
  struct Wobble {
    float rotation = 0.0f, rotationFrequency = 0.0f;
    float scale = 0.0f, scaleFrequency = 0.0f;
  };

  Bar bar;
  Wobble wobble;
  Powerups powerups;
  Parachuters parachuter;

  static PickupData Read(const DataNode& node);
};
