#pragma once

#include <glm/glm.hpp>

class ScriptedInput;

// What a bot does with the pointer: steer toward the nearest other airplane and hold fire
// while roughly aimed at it; with nobody around, circle the arena's middle and hold fire.
class BotPilot {
 public:
  // Points within this angle of the nose count as aimed at.
  static constexpr float kAimDegrees = 25.0f;
  // Farther than this, a shot would hit the arena's edge before the target.
  static constexpr float kFireRange = 30.0f;

  void Steer(ScriptedInput& input, double time);
};
