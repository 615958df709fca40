#pragma once

#include <cmath>
#include <initializer_list>

// Numbers that come in remote calls are another device's word: the server checks only their
// types. A NaN never compares, so it would slip through every later range test (a health
// that never reaches 0); an infinity turns into nonsense wherever it is rounded. Handlers
// refuse calls carrying either and clamp the rest into what the game can show.
class RemoteNumbers {
 public:
  static bool Finite(std::initializer_list<float> values) {
    for (float v : values) {
      if (!std::isfinite(v)) return false;
    }
    return true;
  }
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

  // The widest ranges any sound of the game uses, with room to spare.
  static constexpr float kMaxVolume = 1.0f;
  static constexpr float kMaxDistance = 1000.0f;
  // The strongest bullet the upgrades allow, as the room catalogue also bounds it.
  static constexpr float kMaxDamage = 128.0f;
  // Above any health the upgrades allow (100 plus every max-health point), as the room
  // catalogue also bounds it.
  static constexpr float kMaxHealth = 1000.0f;
};
