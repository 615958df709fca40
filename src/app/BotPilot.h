#pragma once

#include <glm/glm.hpp>

class ScriptedInput;

// What a bot does with the pointer: steer toward the nearest other airplane and open fire
// when roughly aimed at it; with nobody around, circle the arena's middle and hold fire.
class BotPilot {
 public:
  // Fire starts when the target is within this angle of the nose, and goes on while it is
  // in range, whichever way the dogfight turns: a minigun let go during its wind-up would
  // never fire at all.
  static constexpr float kAimDegrees = 25.0f;
  // Farther than this, a shot would hit the arena's edge before the target.
  static constexpr float kFireRange = 30.0f;
  // How far from the target it holds.
  static constexpr float kStandOff = 5.0f;

  void Steer(ScriptedInput& input, double time);

 private:
  bool firing_ = false;
  bool retreating_ = false;
  bool refilling_ = false;
};
