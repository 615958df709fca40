#include "platform/render/SpriteMask.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/Drawable.h"

bool SpriteMask::ScreenBounds(const View& view, ScreenRect& bounds) const {
  if (!sprite) return false;
  glm::vec2 size = sprite->sizeInUnits();
  glm::vec2 lo = -sprite->pivot * size;
  glm::vec2 hi = lo + size;
  glm::mat4 m = transform()->localToWorldMatrix();
  const glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  glm::vec2 min(1e30f), max(-1e30f);
  for (const glm::vec2& p : local) {
    glm::vec2 s = view.WorldToScreen(glm::vec3(m * glm::vec4(p.x, p.y, 0.0f, 1.0f)));
    min = glm::min(min, s);
    max = glm::max(max, s);
  }
  bounds = {min.x, min.y, max.x - min.x, max.y - min.y};
  return true;
}
