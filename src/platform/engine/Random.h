#pragma once

#include <cstdint>
#include <random>

#include <glm/glm.hpp>

// The one seedable generator of the game. Integer ranges exclude the maximum; float ranges
// include both ends.
class Random {
 public:
  static void InitState(uint32_t seed) { engine().seed(seed); }
  // [min, max); returns min when max <= min.
  static int Range(int min, int max);
  // [min, max]; the ends may come in either order.
  static float Range(float min, float max);
  // [0, 1]
  static float value() { return Range(0.0f, 1.0f); }
  static glm::vec2 insideUnitCircle();

 private:
  static std::mt19937& engine();
};
