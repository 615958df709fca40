/*
 * Stateless conversions from decibels, slider values and listener-relative offsets to gain and
 * pan. Range tests are written negated, as in !(x > limit), so that NaN takes the early return.
 */
#include "platform/audio/AudioMath.h"

#include <algorithm>
#include <cmath>

namespace AudioMath {

float DecibelsToGain(float db) {
  if (!(db > kSilenceDb)) return 0.0f;
  return std::pow(10.0f, std::min(db, kMaxDb) / 20.0f);
}

float SliderToDecibels(float value) {
  if (!(value > 0.0001f)) return kSilenceDb;
  return std::max(kSilenceDb, 20.0f * std::log10(value));
}

float DistanceGain(float distance, float minDistance, float maxDistance) {
  // A zero minimum would silence everything not exactly on the listener.
  float lo = std::max(minDistance, 0.01f);
  float hi = std::max(maxDistance, lo);
  if (!(distance > lo)) return 1.0f;
  // With a minimum of 1 and a maximum of 500, distance 4 gives 0.25, and from 500 on it stays at
  // 0.002.
  return lo / std::min(distance, hi);
}

float PanFor(glm::vec3 offset, glm::vec3 right) {
  float length = glm::length(offset);
  float rightLength = glm::length(right);
  if (!(length > 1e-6f) || !(rightLength > 1e-6f)) return 0.0f;
  return std::clamp(glm::dot(offset, right) / (length * rightLength), -1.0f, 1.0f);
}

StereoGains PanToGains(float pan) {
  float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
  if (p < 0.0f) return {1.0f, 1.0f + p};
  return {1.0f - p, 1.0f};
}

}  // namespace AudioMath
