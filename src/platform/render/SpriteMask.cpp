/*
 * Carries the sprite's rectangle, laid out around its pivot, through the object's world matrix and
 * the view to four screen points.
 */
#include "platform/render/SpriteMask.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Drawable.h"

bool SpriteMask::ScreenCorners(const View& view, glm::vec2 corners[4]) const {
  if (!sprite) return false;
  glm::vec2 size = sprite->sizeInUnits();
  // A pivot of (0.5, 0.5) and a size of (2, 1) give lo (-1, -0.5) and hi (1, 0.5).
  glm::vec2 lo = -sprite->pivot * size;
  glm::vec2 hi = lo + size;
  glm::mat4 m = transform()->localToWorldMatrix();
  const glm::vec2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  for (int i = 0; i < 4; ++i) corners[i] = view.WorldToScreen(glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f)));
  return true;
}
