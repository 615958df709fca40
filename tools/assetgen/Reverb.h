/*
 * Feeds each sample through four parallel damped delay loops and then two delays in series, with
 * state carried in ring buffers from call to call, so one instance serves one stream in order.
 */
#pragma once

#include <algorithm>
#include <vector>

namespace dsp {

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
      // A higher damp_ leans on the previous value and dulls each repeat.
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
    // A tiny size still gets one slot, keeping the modulo valid.
    explicit Line(int n) : buf(static_cast<size_t>(std::max(n, 1)), 0.0f) {}
    std::vector<float> buf;
    size_t pos = 0;
    float store = 0;
  };
  float damp_;
  std::vector<Line> comb_, ap_;
};

}  // namespace dsp
