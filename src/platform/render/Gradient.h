#pragma once

#include <vector>

#include <glm/glm.hpp>

// Colours along 0..1, blended linearly between keys. No keys reads as white; before the
// first key and after the last, the end colours hold.
struct Gradient {
  struct Key {
    float time = 0.0f;
    glm::vec4 color{1.0f};
  };
  std::vector<Key> keys;  // in rising time

  glm::vec4 Evaluate(float t) const;
};
