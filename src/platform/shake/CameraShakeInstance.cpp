/*
 * Turns clock time into a strength and scales smooth noise by it. AdvanceTo works out the time not
 * yet counted, and Advance spends it across the fades, updating level_. The offset getters read
 * only the state left by the last advance, so bring the shake up to date before asking for them.
 */
#include "platform/shake/CameraShakeInstance.h"

#include <algorithm>

#include "platform/engine/Mathf.h"

namespace {
// Absorbs rounding in the summed steps, so a fade ending a hair short still counts as finished.
constexpr double kPhaseEpsilon = 1e-9;
}  // namespace

CameraShakeInstance::CameraShakeInstance(const CameraShakePreset& preset, float seed, double startTime)
    : preset_(preset), seed_(seed), startTime_(startTime) {
  // Without a fade-in, Advance never divides by a zero time; the negated test also catches NaN.
  if (!(preset_.fadeInTime > 0.0f)) FinishFadeIn();
}

void CameraShakeInstance::FinishFadeIn() {
  level_ = 1.0f;
  if (preset_.oneShot) {
    StartFadeOut(preset_.fadeOutTime);
  } else {
    state_ = State::Holding;
  }
}

void CameraShakeInstance::StartFadeOut(float seconds) {
  if (state_ == State::Stopped) return;
  if (!(seconds > 0.0f)) {
    level_ = 0.0f;
    state_ = State::Stopped;
    return;
  }
  // Starting from the current level avoids a jump when a fade-in or an earlier fade-out is cut
  // short.
  fadeOutFrom_ = level_;
  fadeOutTime_ = seconds;
  fadeOutElapsed_ = 0.0;
  state_ = State::FadingOut;
}

// A `now` at or before the last one gives no positive step, and Advance ignores it.
void CameraShakeInstance::AdvanceTo(double now) { Advance((now - startTime_) - clock_); }

void CameraShakeInstance::Advance(double seconds) {
  if (!(seconds > 0.0) || state_ == State::Stopped) return;
  clock_ += seconds;
  double left = seconds;
  while (left > 0.0 && state_ != State::Stopped) {
    if (state_ == State::Holding) break;
    if (state_ == State::FadingIn) {
      // With fades of 0.1 in and 0.5 out, a one-shot's first step of 0.35 spends 0.1 here and 0.25
      // fading out, leaving level_ near 0.5.
      double step = std::min(left, preset_.fadeInTime - fadeInElapsed_);
      fadeInElapsed_ += step;
      left -= step;
      level_ = static_cast<float>(fadeInElapsed_ / preset_.fadeInTime);
      if (fadeInElapsed_ + kPhaseEpsilon >= preset_.fadeInTime) FinishFadeIn();
    } else {
      double step = std::min(left, fadeOutTime_ - fadeOutElapsed_);
      fadeOutElapsed_ += step;
      left -= step;
      level_ = fadeOutFrom_ * static_cast<float>(1.0 - fadeOutElapsed_ / fadeOutTime_);
      if (fadeOutElapsed_ + kPhaseEpsilon >= fadeOutTime_) {
        level_ = 0.0f;
        state_ = State::Stopped;
      }
    }
  }
}

// Three smooth curves in [−1, 1], one per axis, each on its own row of the noise and all
// moving along it at `roughness` per second.
glm::vec3 CameraShakeInstance::Noise(float firstRow) const {
  float x = seed_ + static_cast<float>(clock_) * preset_.roughness;
  float row = firstRow + seed_ * 0.37f;
  auto axis = [x](float y) { return (Mathf::PerlinNoise(x, y) - 0.5f) * 2.0f; };
  return {axis(row), axis(row + 13.0f), axis(row + 26.0f)};
}

glm::vec3 CameraShakeInstance::positionOffset() const {
  if (level_ <= 0.0f) return glm::vec3(0.0f);
  return Noise(0.5f) * (preset_.magnitude * level_) * preset_.positionInfluence;
}

glm::vec3 CameraShakeInstance::rotationOffset() const {
  if (level_ <= 0.0f) return glm::vec3(0.0f);
  // Position uses rows 0.5 to 26.5 before the seed's shift, so starting at 40.5 keeps rotation on
  // separate curves.
  return Noise(40.5f) * (preset_.magnitude * level_) * preset_.rotationInfluence;
}
