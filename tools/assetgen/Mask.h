#pragma once

#include <vector>

#include "Path.h"

// Coverage in [0, 1] over a rectangle of a canvas (x0, y0, w, h); zero everywhere else.
class Mask {
 public:
  Mask() = default;
  Mask(int x0, int y0, int w, int h);

  // Exact-area anti-aliased coverage of the path (non-zero rule), clipped to [0,cw)×[0,ch).
  static Mask Rasterize(const Path& path, int cw, int ch);

  float At(int x, int y) const {
    x -= x0_;
    y -= y0_;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return a_[static_cast<size_t>(y) * w_ + x];
  }
  float& Ref(int x, int y) { return a_[static_cast<size_t>(y - y0_) * w_ + (x - x0_)]; }

  int x0() const { return x0_; }
  int y0() const { return y0_; }
  int width() const { return w_; }
  int height() const { return h_; }
  bool Empty() const { return w_ <= 0 || h_ <= 0; }

  // Coverage times another mask's (intersection).
  void Intersect(const Mask& other);
  // Coverage times (1 - other) (subtraction).
  void Subtract(const Mask& other);
  // A softened copy: the area grows by `radius` on each side, clipped to the canvas.
  Mask Blurred(float radius, int cw, int ch) const;
  // Grown by `radius` pixels (anti-aliased disc dilation).
  Mask Dilated(float radius, int cw, int ch) const;
  void Scale(float s);

 private:
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
  std::vector<float> a_;
};
