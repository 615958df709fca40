/*
 * Filters a signal one sample at a time. Set turns a type, frequency and width into five
 * coefficients, and Process applies them to the current input and the last two inputs and outputs.
 * A default-built filter passes its input through unchanged. Set leaves that history alone, so a
 * filter can be retuned in mid-signal, but separate signals need separate filters.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "Signal.h"

namespace dsp {

// A second-order filter (the audio EQ cookbook's low-, high-, band-pass and peak forms).
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass, Peak };
  Biquad() = default;
  Biquad(Type type, float hz, float q, float gainDb = 0) { Set(type, hz, q, gainDb); }
  void Set(Type type, float hz, float q, float gainDb = 0) {
    // Keeps the frequency above zero and below half the sample rate, where the formulas stop
    // working.
    hz = std::clamp(hz, 10.0f, static_cast<float>(Signal::kRate) * 0.45f);
    float w = 6.28318530718f * hz / static_cast<float>(Signal::kRate), cs = std::cos(w), sn = std::sin(w), alpha = sn / (2 * q);
    // Dividing by 40 gives the square root of the gain, because Peak applies A twice: 12 dB makes
    // A about 2 and the gain at the centre about 4.
    float A = std::pow(10.0f, gainDb / 40.0f);
    float a0 = 1;
    switch (type) {
      case Type::LowPass:
        b0_ = (1 - cs) / 2; b1_ = 1 - cs; b2_ = (1 - cs) / 2; a0 = 1 + alpha; a1_ = -2 * cs; a2_ = 1 - alpha;
        break;
      case Type::HighPass:
        b0_ = (1 + cs) / 2; b1_ = -(1 + cs); b2_ = (1 + cs) / 2; a0 = 1 + alpha; a1_ = -2 * cs; a2_ = 1 - alpha;
        break;
      case Type::BandPass:
        b0_ = alpha; b1_ = 0; b2_ = -alpha; a0 = 1 + alpha; a1_ = -2 * cs; a2_ = 1 - alpha;
        break;
      case Type::Peak:
        b0_ = 1 + alpha * A; b1_ = -2 * cs; b2_ = 1 - alpha * A; a0 = 1 + alpha / A; a1_ = -2 * cs; a2_ = 1 - alpha / A;
        break;
    }
    b0_ /= a0; b1_ /= a0; b2_ /= a0; a1_ /= a0; a2_ /= a0;
  }
  float Process(float x) {
    float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must be moved first, or x1_ and y1_ would be overwritten before they are
    // passed on.
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace dsp
