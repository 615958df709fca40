#pragma once

#include <algorithm>
#include <cstdint>

// Straight (not premultiplied) colour with channels in [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  static Color Hex(uint32_t rgb, float alpha = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Towards white / black by t, keeping alpha.
  Color Lighter(float t) const { return Mix(*this, {1, 1, 1, a}, t); }
  Color Darker(float t) const { return Mix(*this, {0, 0, 0, a}, t); }
  // Shading that keeps a hue saturated: darkening also shifts a little towards blue-purple,
  // lightening towards warm yellow, the way painted light behaves.
  Color Shade(float t) const {
    if (t >= 0) return Mix(*this, Color{1.0f, 0.98f, 0.88f, a}, t);
    return Mix(*this, Color{0.10f, 0.08f, 0.22f, a}, -t);
  }

  static Color Mix(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
};
