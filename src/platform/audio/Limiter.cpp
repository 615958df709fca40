#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

Limiter::Limiter(int sampleRate, float ceiling, float releaseSeconds) : ceiling_(ceiling) {
  float frames = std::max(releaseSeconds, 1e-4f) * static_cast<float>(std::max(sampleRate, 1));
  release_ = 1.0f - std::exp(-1.0f / frames);
}

void Limiter::Process(float* samples, int frames) {
  for (int i = 0; i < frames; ++i) {
    float* frame = samples + 2 * i;
    float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
    // Down at once, so no peak gets through; up gradually, so the level does not pump.
    gain_ = wanted < gain_ ? wanted : gain_ + (wanted - gain_) * release_;
    frame[0] *= gain_;
    frame[1] *= gain_;
  }
}
