#pragma once

#include <glm/glm.hpp>

// The numbers of the audio mix, as pure functions so they can be checked by table.
namespace AudioMath {

// Anything at or below this is silence.
constexpr float kSilenceDb = -80.0f;
constexpr float kMaxDb = 20.0f;

// Linear gain of a level in decibels: 10^(dB/20); 0 at or below kSilenceDb (and for NaN).
float DecibelsToGain(float db);
// A volume slider's value (0..1) as decibels: 20·log10(v), with v ≤ 0.0001 as kSilenceDb.
float SliderToDecibels(float value);

// Inverse-distance rolloff: full volume up to minDistance, min/d beyond it, and no further
// fading past maxDistance.
float DistanceGain(float distance, float minDistance, float maxDistance);
// Stereo position of a sound `offset` away from a listener whose right axis is `right`:
// −1 fully left, 1 fully right, 0 ahead, behind or on top of the listener.
float PanFor(glm::vec3 offset, glm::vec3 right);

struct StereoGains {
  float left = 1.0f;
  float right = 1.0f;
};
// Balance panning: the far side is turned down, the near side stays at full volume, so a
// centred sound keeps its level.
StereoGains PanToGains(float pan);

}  // namespace AudioMath
