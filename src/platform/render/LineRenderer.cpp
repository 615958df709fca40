/*
 * Draws a polyline as one filled quad per segment. Draw first converts the points to screen pixels
 * in a scratch buffer, then builds each quad from two neighbours, blending width and colour by
 * point index. The setters only change stored values, so their effect shows at the next Draw.
 */
#include "platform/render/LineRenderer.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Graphics.h"

// Growing keeps the existing points and adds zero points; a negative count empties the line.
void LineRenderer::SetPositionCount(int count) { points_.resize(static_cast<size_t>(count < 0 ? 0 : count)); }

void LineRenderer::SetPosition(int index, glm::vec3 point) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("line point " + std::to_string(index) + " is outside the " + std::to_string(positionCount()) +
               " points of the line");
    return;
  }
  points_[static_cast<size_t>(index)] = point;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
  return points_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<glm::vec3>& points) { points_ = points; }

void LineRenderer::Draw(Graphics& graphics, const View& view) {
  size_t n = points_.size();
  if (n < 2) return;
  screen_.resize(n);
  glm::mat4 toWorld = useWorldSpace ? glm::mat4(1.0f) : transform()->localToWorldMatrix();
  for (size_t i = 0; i < n; ++i) {
    glm::vec3 world = useWorldSpace ? points_[i] : glm::vec3(toWorld * glm::vec4(points_[i], 1.0f));
    screen_[i] = view.WorldToScreen(world);
  }
  float ppu = view.pixelsPerUnit();
  // The fraction goes by point index, not distance: of 3 points the middle one is at 0.5 wherever
  // it lies. n is at least 2 here, so the divisor is not zero.
  auto at = [&](size_t i) { return static_cast<float>(i) / static_cast<float>(n - 1); };
  for (size_t i = 0; i + 1 < n; ++i) {
    glm::vec2 a = screen_[i], b = screen_[i + 1];
    glm::vec2 d = b - a;
    float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Coinciding points give no direction, and dividing by their length would spoil the normal.
    if (length < 1e-4f) continue;
    glm::vec2 normal(-d.y / length, d.x / length);
    float t0 = at(i), t1 = at(i + 1);
    float halfA = 0.5f * ppu * (startWidth + (endWidth - startWidth) * t0);
    float halfB = 0.5f * ppu * (startWidth + (endWidth - startWidth) * t1);
    // Each segment reaches half a width past its ends so the joints close.
    glm::vec2 along = d / length;
    glm::vec2 a2 = a - along * (halfA * 0.5f), b2 = b + along * (halfB * 0.5f);
    const glm::vec2 quad[4] = {a2 - normal * halfA, b2 - normal * halfB, b2 + normal * halfB, a2 + normal * halfA};
    // One flat colour per segment, taken at its middle: with 3 points the two segments sit at 0.25
    // and 0.75 of the blend.
    glm::vec4 color = startColor + (endColor - startColor) * (0.5f * (t0 + t1));
    if (color.a <= 0.0f) continue;
    graphics.FillPolygon(quad, 4, color);
  }
}
