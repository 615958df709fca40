#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Math with the engine's conventions.
namespace Mathf {

constexpr float kPi = 3.14159265358979f;

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
// The factor is clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * Clamp01(t); }
inline glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * Clamp01(t); }
inline glm::vec4 Lerp(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where t lies between a and b, clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(glm::vec3 current, glm::vec3 target, float maxDelta);
// A critically damped spring toward target; `velocity` carries over between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                     float deltaTime, float maxSpeed = 1e30f);
// Nearest integer, ties going to the even one (2.5 → 2, 3.5 → 4).
int RoundToInt(float v);
double RoundHalfEven(double v);
float Repeat(float t, float length);
float PingPong(float t, float length);
float Sign(float v);
bool Approximately(float a, float b);
float PerlinNoise(float x, float y);

// The rotation whose forward (z) axis is `forward` and whose up (y) axis lies toward `up`.
// A zero forward gives the identity; an up parallel to forward or zero picks any up.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));
glm::quat Euler(glm::vec3 degrees);
glm::quat AngleAxis(float degrees, glm::vec3 axis);
glm::quat Slerp(glm::quat a, glm::quat b, float t);
inline glm::quat Identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

}  // namespace Mathf

// Number text with the engine's conventions.
namespace TextFormat {
// "n0": whole number with digit grouping ("1,234,567", "-12"); a fraction is rounded to
// the nearest integer, ties to even.
std::string N0(double value);
// A float the way it prints by default: up to 7 significant digits, no trailing zeros
// ("12", "12.5", "0.1").
std::string Float(float value);
// An integer the way it prints by default.
std::string Int(long long value);
}  // namespace TextFormat
