#include "platform/render/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/render/SpriteMask.h"

namespace {

// Whether the quad misses the logical screen entirely.
bool OffScreen(const glm::vec2 c[4]) {
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return x1 < 0.0f || y1 < 0.0f || x0 > static_cast<float>(Screen::width()) || y0 > static_cast<float>(Screen::height());
}

}  // namespace

bool SpriteRenderer::ScreenCorners(const View& view, glm::vec2 corners[4]) const {
  if (!sprite) return false;
  glm::vec2 size = sprite->sizeInUnits();
  glm::vec2 lo = -sprite->pivot * size;
  glm::vec2 hi = lo + size;
  glm::mat4 m = transform()->localToWorldMatrix();
  // The drawing is affine, so three mapped points give the whole quad.
  glm::vec2 origin = view.WorldToScreen(glm::vec3(m * glm::vec4(lo.x, lo.y, 0.0f, 1.0f)));
  glm::vec2 alongX = view.WorldToScreen(glm::vec3(m * glm::vec4(hi.x, lo.y, 0.0f, 1.0f))) - origin;
  glm::vec2 alongY = view.WorldToScreen(glm::vec3(m * glm::vec4(lo.x, hi.y, 0.0f, 1.0f))) - origin;
  corners[0] = origin;
  corners[1] = origin + alongX;
  corners[2] = origin + alongX + alongY;
  corners[3] = origin + alongY;
  return true;
}

void SpriteRenderer::Draw(Graphics& graphics, const View& view) {
  if (!sprite || color.a <= 0.0f) return;
  glm::vec2 corners[4];
  ScreenCorners(view, corners);
  if (OffScreen(corners)) return;
  glm::vec4 uv(flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? 0.0f : 1.0f, flipY ? 0.0f : 1.0f);
  const SpriteMask* mask = nullptr;
  if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
    mask = gameObject()->GetComponentInParent<SpriteMask>();
    if (mask && !mask->isActiveAndEnabled()) mask = nullptr;
  }
  if (!mask) {
    graphics.DrawSprite(*sprite, corners, color, uv);
    return;
  }
  glm::vec2 maskCorners[4];
  // A mask without a picture hides everything it masks.
  if (!mask->ScreenCorners(view, maskCorners)) return;
  graphics.BeginMask(*mask->sprite, maskCorners);
  graphics.DrawSprite(*sprite, corners, color, uv);
  graphics.EndMask();
}
