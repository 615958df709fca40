/*
 * Samples a colour by scanning for the first key at or past t; where two keys share a time, the
 * earlier wins there and the later just after.
 */
#include "platform/render/Gradient.h"

glm::vec4 Gradient::Evaluate(float t) const {
  if (keys.empty()) return glm::vec4(1.0f);
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      float f = span > 0.0f ? (t - a.time) / span : 1.0f;
      return a.color + (b.color - a.color) * f;
    }
  }
  return keys.back().color;
}
