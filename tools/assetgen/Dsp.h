#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "Biquad.h"
#include "Reverb.h"
#include "Rng.h"
#include "Signal.h"

// Small building blocks for the sound effects and the music: oscillators, envelopes, filters
// and effects in the manner of classic game sound generators.
namespace dsp {

constexpr float kRate = static_cast<float>(Signal::kRate);
constexpr float kTau = 6.28318530718f;

inline int Samples(float seconds) { return static_cast<int>(seconds * kRate); }
inline float NoteHz(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Band-limited (polyBLEP) oscillators driven by a phase in [0, 1).
inline float Blep(float t, float dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}
inline float Saw(float phase, float dt) { return 2.0f * phase - 1.0f - Blep(phase, dt); }
inline float Pulse(float phase, float dt, float duty) {
  float p2 = phase + (1.0f - duty);
  p2 -= std::floor(p2);
  return (phase < duty ? 1.0f : -1.0f) + Blep(phase, dt) - Blep(p2, dt);
}
inline float Triangle(float phase) { return 4.0f * std::fabs(phase - 0.5f) - 1.0f; }
inline float Sine(float phase) { return std::sin(kTau * phase); }

// A running oscillator: advance by frequency each sample.
struct Osc {
  float phase = 0;
  float Step(float hz) {
    float dt = hz / kRate;
    phase += dt;
    phase -= std::floor(phase);
    return dt;
  }
};

// Attack / decay / sustain / release, with the note held for `hold` seconds.
inline float Adsr(float t, float a, float d, float s, float r, float hold) {
  if (t < 0) return 0;
  float v;
  if (t < a) {
    v = t / std::max(a, 1e-5f);
  } else if (t < a + d) {
    v = 1.0f - (1.0f - s) * (t - a) / std::max(d, 1e-5f);
  } else {
    v = s;
  }
  if (t > hold) v *= std::max(0.0f, 1.0f - (t - hold) / std::max(r, 1e-5f));
  return v;
}
// Exponential decay to 1/e over tau seconds, after an optional linear attack.
inline float Decay(float t, float tau, float attack = 0.002f) {
  if (t < 0) return 0;
  float a = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
  return a * std::exp(-t / tau);
}
// Exponential sweep from f0 to f1 over `time` seconds (then holds f1).
inline float Sweep(float t, float f0, float f1, float time) {
  float u = std::clamp(t / time, 0.0f, 1.0f);
  return f0 * std::pow(f1 / f0, u);
}

struct OnePole {
  float y = 0;
  float LowPass(float x, float hz) {
    float k = 1.0f - std::exp(-kTau * hz / kRate);
    y += (x - y) * k;
    return y;
  }
};

inline float SoftClip(float x, float drive) { return std::tanh(x * drive) / std::tanh(drive); }

// Scales so the loudest sample reaches `peak`.
inline void Normalize(std::vector<float>& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m < 1e-6f) return;
  for (float& v : s) v *= peak / m;
}
// Short fades at both ends so no clip starts or stops with a click.
inline void Fades(std::vector<float>& s, float in = 0.002f, float out = 0.01f) {
  int ni = std::min(static_cast<int>(s.size()), Samples(in)), no = std::min(static_cast<int>(s.size()), Samples(out));
  for (int i = 0; i < ni; ++i) s[i] *= static_cast<float>(i) / ni;
  for (int i = 0; i < no; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / no;
}
// Drops the silent tail below `threshold`, keeping a short margin.
inline void TrimTail(std::vector<float>& s, float threshold = 0.0015f) {
  size_t end = s.size();
  while (end > 0 && std::fabs(s[end - 1]) < threshold) --end;
  end = std::min(s.size(), end + static_cast<size_t>(Samples(0.02f)));
  s.resize(end);
}

}  // namespace dsp
