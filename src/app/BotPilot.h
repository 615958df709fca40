#pragma once

#include <glm/glm.hpp>

class MultiplayerPlayer;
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

  // Where to aim so that a bullet fired now from `shooter` at `bulletSpeed` meets a target at
  // `target` moving steadily at `velocity`. A target the bullet cannot catch is aimed at
  // where it is.
  static glm::vec3 LeadPoint(glm::vec3 shooter, glm::vec3 target, glm::vec3 velocity, float bulletSpeed);

 private:
  // The target's velocity as this device sees its copy move, smoothed over a few frames:
  // a remote airplane's copy moves in the small steps of its updates.
  glm::vec3 TrackVelocity(const MultiplayerPlayer* target, glm::vec3 position, double time);

  const MultiplayerPlayer* tracked_ = nullptr;
  glm::vec3 lastSeen_{0.0f};
  double lastSeenAt_ = 0.0;
  glm::vec3 velocity_{0.0f};
  bool firing_ = false;
  bool retreating_ = false;
  bool refilling_ = false;
};
