/*
 * Draws all values from one generator with a fixed default seed, so the same calls repeat the same
 * sequence until InitState reseeds it.
 */
#include "platform/engine/Random.h"

#include <cmath>

std::mt19937& Random::engine() {
  static std::mt19937 e(12345u);
  return e;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(engine());
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // Draw on [0, 2^24] so that both ends can come out exactly.
  std::uniform_int_distribution<uint32_t> d(0u, 1u << 24);
  float t = static_cast<float>(d(engine())) / static_cast<float>(1u << 24);
  return min + (max - min) * t;
}

glm::vec2 Random::insideUnitCircle() {
  float angle = Range(0.0f, 6.2831853f);
  // The square root spreads points evenly over the area: a quarter of them fall within radius 0.5,
  // not half.
  float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}
