/*
 * Scalar, vector and rotation helpers, followed by number-to-text formatting. No function here
 * keeps state between calls: SmoothDamp carries its velocity in a reference that the caller must
 * hand back on the next call. RoundToInt and N0 share one half-to-even rounding rule, and the
 * noise hashes grid coordinates, so equal inputs repeat.
 */
#include "platform/engine/Mathf.h"

#include <cmath>
#include <cstdio>

namespace Mathf {

float InverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return Clamp01((v - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta) {
  glm::vec3 d = target - current;
  float dist = glm::length(d);
  // The zero test matters for a negative maxDelta, where the first test fails and d / dist would
  // divide by zero.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Game Programming Gems 4, "Critically Damped Ease-In/Ease-Out Smoothing".
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates e^-x without calling exp: x = 1 gives 1 / 2.715, about 0.368.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  float maxChange = maxSpeed * smoothTime;
  // Limiting the gap limits the speed. The target is then shifted to match the shortened gap,
  // while originalTo keeps the real goal for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // Never overshoot the target.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
  }
  return output;
}

glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed) {
  glm::vec3 out;
  for (int i = 0; i < 3; ++i) {
    // Each axis is damped alone, so maxSpeed limits each axis and not the length of the combined
    // motion.
    out[i] = SmoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime, maxSpeed);
  }
  return out;
}

double RoundHalfEven(double v) {
  double floor = std::floor(v);
  double diff = v - floor;
  if (diff > 0.5) return floor + 1.0;
  if (diff < 0.5) return floor;
  // An exact tie goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

int RoundToInt(float v) { return static_cast<int>(RoundHalfEven(static_cast<double>(v))); }

float Repeat(float t, float length) {
  if (length == 0.0f) return 0.0f;
  // Floor rather than truncation wraps negatives upward: t = -1 with length 3 gives 2. Clamp
  // removes rounding spill.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // Folds the second half back: t = 4 with length 3 gives 3 - |4 - 3| = 2.
  return length - std::abs(t - length);
}

float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude; the tiny floor lets two zeros pass the strict
  // comparison.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-37f);
}

namespace {
// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
float Hash(int x, int y) {
  // Unsigned arithmetic makes the overflow wrap; in signed int it would be undefined.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f * 6.2831853f;
}
float Gradient(int ix, int iy, float x, float y) {
  float angle = Hash(ix, iy);
  return std::cos(angle) * (x - static_cast<float>(ix)) + std::sin(angle) * (y - static_cast<float>(iy));
}
}  // namespace

// Gradient noise in [0, 1], smooth in both coordinates.
float PerlinNoise(float x, float y) {
  int x0 = static_cast<int>(std::floor(x));
  int y0 = static_cast<int>(std::floor(y));
  float sx = Fade(x - static_cast<float>(x0));
  float sy = Fade(y - static_cast<float>(y0));
  float n0 = LerpUnclamped(Gradient(x0, y0, x, y), Gradient(x0 + 1, y0, x, y), sx);
  float n1 = LerpUnclamped(Gradient(x0, y0 + 1, x, y), Gradient(x0 + 1, y0 + 1, x, y), sx);
  // Gradients vanish at their own grid point, so whole-number coordinates give exactly 0.5.
  return Clamp01(LerpUnclamped(n0, n1, sy) * 0.7071f + 0.5f);
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
  float fl = glm::length(forward);
  // Negated so that a NaN length also returns the identity.
  if (!(fl > 1e-9f)) return Identity();
  glm::vec3 f = forward / fl;
  glm::vec3 r = glm::cross(up, f);
  float rl = glm::length(r);
  if (!(rl > 1e-9f)) {
    // Up is zero or along forward: take the world up, or the world right if that fails too.
    r = glm::cross(glm::vec3(0, 1, 0), f);
    rl = glm::length(r);
    if (!(rl > 1e-9f)) {
      r = glm::cross(glm::vec3(1, 0, 0), f);
      rl = glm::length(r);
    }
  }
  r /= rl;
  // f and r are perpendicular unit vectors, so u needs no normalizing.
  glm::vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);
  return glm::normalize(glm::quat_cast(m));
}

glm::quat Euler(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  // The rightmost factor acts first: z, then x, then y.
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::quat AngleAxis(float degrees, glm::vec3 axis) {
  if (glm::length(axis) < 1e-9f) return Identity();
  return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

glm::quat Slerp(glm::quat a, glm::quat b, float t) { return glm::slerp(a, b, Clamp01(t)); }

}  // namespace Mathf

namespace TextFormat {

std::string Int(long long value) { return std::to_string(value); }

std::string N0(double value) {
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  double rounded = Mathf::RoundHalfEven(value);
  // Taken after rounding, so -0.4 prints as "0" without a minus sign.
  bool negative = rounded < 0.0;
  std::string digits = std::to_string(static_cast<long long>(std::abs(rounded)));
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // Digits are prepended from the right, with a comma before each further group of three:
    // 1234567 becomes 1,234,567.
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return negative ? "-" + out : out;
}

std::string Float(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  std::string s = buffer;
  if (s == "-0") s = "0";
  return s;
}

}  // namespace TextFormat
