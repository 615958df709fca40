#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <utility>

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

// The object's local-to-world map. Its own part is put together directly (the products with
// the identity that a translate-rotate-scale chain of 4 x 4 matrices does give the same
// numbers); it is read for every sprite in every frame.
glm::mat4 WorldMatrix(const Transform& t) {
  glm::mat3 r = glm::mat3_cast(t.localRotation());
  glm::vec3 s = t.localScale();
  glm::mat4 local(glm::vec4(r[0] * s.x, 0.0f), glm::vec4(r[1] * s.y, 0.0f), glm::vec4(r[2] * s.z, 0.0f),
                  glm::vec4(t.localPosition(), 1.0f));
  return t.parent() ? t.parent()->localToWorldMatrix() * local : local;
}

}  // namespace

bool SpriteRenderer::ScreenCorners(const View& view, glm::vec2 corners[4]) const {
  if (!sprite) return false;
  glm::vec2 size = sprite->sizeInUnits();
  glm::vec2 lo = -sprite->pivot * size;
  glm::mat4 m = WorldMatrix(*transform());
  // The drawing is affine, so a corner and the two edges from it give the whole quad.
  glm::vec3 x(m[0]), y(m[1]);
  glm::vec2 origin = view.WorldToScreen(glm::vec3(m[3]) + x * lo.x + y * lo.y);
  glm::vec2 alongX = view.WorldToScreenVector(x * size.x);
  glm::vec2 alongY = view.WorldToScreenVector(y * size.y);
  corners[0] = origin;
  corners[1] = origin + alongX;
  corners[2] = origin + alongX + alongY;
  corners[3] = origin + alongY;
  return true;
}

bool SpriteRenderer::PrepareDraw(const View& view) {
  prepared_ = Shows() && ScreenCorners(view, preparedCorners_);
  return prepared_ && !OffScreen(preparedCorners_);
}

void SpriteRenderer::Draw(Graphics& graphics, const View& view) {
  bool prepared = std::exchange(prepared_, false);
  if (!Shows()) return;
  glm::vec2 corners[4];
  if (prepared) {
    std::copy(preparedCorners_, preparedCorners_ + 4, corners);
  } else {
    ScreenCorners(view, corners);
  }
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
