#pragma once

#include <vector>

// A mono clip at kRate samples per second, samples nominally in [-1, 1].
struct Signal {
  static constexpr int kRate = 44100;
  std::vector<float> samples;
  // Music is written at this rate (the sequencer renders directly at it).
  int rate = kRate;

  double Seconds() const { return static_cast<double>(samples.size()) / rate; }
};
