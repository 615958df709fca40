#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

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

// State-variable-free biquad (RBJ cookbook).
class Biquad {
 public:
  enum class Type { LowPass, HighPass, BandPass, Peak };
  Biquad() = default;
  Biquad(Type type, float hz, float q, float gainDb = 0) { Set(type, hz, q, gainDb); }
  void Set(Type type, float hz, float q, float gainDb = 0) {
    hz = std::clamp(hz, 10.0f, kRate * 0.45f);
    float w = kTau * hz / kRate, cs = std::cos(w), sn = std::sin(w), alpha = sn / (2 * q);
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
    x2_ = x1_; x1_ = x; y2_ = y1_; y1_ = y;
    return y;
  }

 private:
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

struct OnePole {
  float y = 0;
  float LowPass(float x, float hz) {
    float k = 1.0f - std::exp(-kTau * hz / kRate);
    y += (x - y) * k;
    return y;
  }
};

// A small deterministic Schroeder reverb.
class Reverb {
 public:
  explicit Reverb(float size = 1.0f, float damp = 0.3f) : damp_(damp) {
    const int combs[] = {1116, 1188, 1277, 1356};
    const int aps[] = {556, 441};
    for (int n : combs) comb_.push_back(Line(static_cast<int>(n * size)));
    for (int n : aps) ap_.push_back(Line(static_cast<int>(n * size)));
  }
  float Process(float x, float feedback = 0.8f) {
    float out = 0;
    for (Line& l : comb_) {
      float y = l.buf[l.pos];
      l.store = y * (1 - damp_) + l.store * damp_;
      l.buf[l.pos] = x + l.store * feedback;
      l.pos = (l.pos + 1) % l.buf.size();
      out += y;
    }
    out *= 0.25f;
    for (Line& l : ap_) {
      float b = l.buf[l.pos];
      l.buf[l.pos] = out + b * 0.5f;
      l.pos = (l.pos + 1) % l.buf.size();
      out = b - out;
    }
    return out;
  }

 private:
  struct Line {
    explicit Line(int n) : buf(static_cast<size_t>(std::max(n, 1)), 0.0f) {}
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  float damp_;
  std::vector<Line> comb_, ap_;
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
