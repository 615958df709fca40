/*
 * Converts between screen points and (u, v) fractions of the parallelogram. Sub goes from
 * fractions to points through At, while Contains goes the other way through Normalized.
 */
#include "platform/ui/ScreenQuad.h"

#include <algorithm>
#include <cmath>

ScreenQuad ScreenQuad::Sub(float u0, float v0, float u1, float v1) const {
  ScreenQuad q;
  q.corners[0] = At(u0, v0);
  q.corners[1] = At(u1, v0);
  q.corners[2] = At(u1, v1);
  q.corners[3] = At(u0, v1);
  return q;
}

bool ScreenQuad::Normalized(glm::vec2 screen, glm::vec2& uv) const {
  glm::vec2 eu = corners[1] - corners[0];
  glm::vec2 ev = corners[3] - corners[0];
  float det = eu.x * ev.y - eu.y * ev.x;
  // det is the signed area, so its sign depends on the winding and only its magnitude is tested.
  // Written as a negation, the test also rejects NaN.
  if (!(std::abs(det) > 1e-9f)) return false;
  glm::vec2 d = screen - corners[0];
  // Cramer's rule solving d = u * eu + v * ev.
  uv.x = (d.x * ev.y - d.y * ev.x) / det;
  uv.y = (eu.x * d.y - eu.y * d.x) / det;
  return true;
}

bool ScreenQuad::Contains(glm::vec2 screen) const {
  glm::vec2 uv;
  if (!Normalized(screen, uv)) return false;
  // A hair of slack so that a point on a shared edge belongs to both neighbours.
  constexpr float kEdge = 1e-5f;
  return uv.x >= -kEdge && uv.x <= 1.0f + kEdge && uv.y >= -kEdge && uv.y <= 1.0f + kEdge;
}

ScreenRect ScreenQuad::Bounds() const {
  glm::vec2 lo = corners[0], hi = corners[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, corners[i]);
    hi = glm::max(hi, corners[i]);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
