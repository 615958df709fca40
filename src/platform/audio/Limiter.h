#pragma once

// A peak limiter for the master bus. Many sounds at once can add up past full scale, and the
// sum would be clipped into a harsh crack; the limiter instead turns the whole mix down at
// once when a peak would pass the ceiling, and brings it back up smoothly afterwards. Quiet
// passages go through untouched.
class Limiter {
 public:
  // `ceiling` is the largest magnitude let out (1 is full scale); the gain recovers with a
  // time constant of `releaseSeconds`.
  Limiter(int sampleRate, float ceiling = 0.98f, float releaseSeconds = 0.12f);

  // Limits interleaved stereo frames in place. The input may exceed ±1; the output never
  // exceeds the ceiling.
  void Process(float* samples, int frames);
  // The gain applied to the last frame.
  float gain() const { return gain_; }

 private:
  float ceiling_;
  float release_;  // the share of the gap to the wanted gain closed each frame
  float gain_ = 1.0f;
};
