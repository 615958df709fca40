#pragma once

#include <glm/glm.hpp>

#include "platform/shake/CameraShakePreset.h"

// One running shake: its strength ramps in, holds (held shakes) and ramps out, and its
// offset is smooth noise sampled at its own clock, so it depends only on how long it has
// run and not on the frame times that got it there.
class CameraShakeInstance {
 public:
  enum class State { FadingIn, Holding, FadingOut, Stopped };

  // `startTime` is the scaled clock time (Time::timeAsDouble) the shake begins at.
  CameraShakeInstance(const CameraShakePreset& preset, float seed, double startTime);

  // Brings the shake to its age at clock time `now`; phases that end inside the step hand
  // the rest of it to the next phase, so the result does not depend on the steps taken.
  void AdvanceTo(double now);
  // Fades from the strength it had at the last AdvanceTo to rest over `seconds`; 0 or less
  // stops at once.
  void StartFadeOut(float seconds);

  State state() const { return state_; }
  bool stopped() const { return state_ == State::Stopped; }
  // Strength from 0 to 1.
  float level() const { return level_; }
  double elapsed() const { return clock_; }
  glm::vec3 positionOffset() const;
  glm::vec3 rotationOffset() const;  // degrees

 private:
  void Advance(double seconds);
  void FinishFadeIn();
  glm::vec3 Noise(float firstRow) const;

  CameraShakePreset preset_;
  float seed_;
  double startTime_;
  State state_ = State::FadingIn;
  double clock_ = 0.0;
  double fadeInElapsed_ = 0.0;
  double fadeOutElapsed_ = 0.0;
  double fadeOutTime_ = 0.0;
  float fadeOutFrom_ = 1.0f;
  float level_ = 0.0f;
};
