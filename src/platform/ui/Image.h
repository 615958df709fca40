#pragma once

#include <memory>

#include "platform/render/Graphics.h"
#include "platform/ui/Graphic.h"

// A sprite, or a plain colour when there is none, filling the rectangle.
//   Simple: the sprite stretched (or fitted, with preserveAspect) over the rectangle.
//   Sliced: nine parts from the sprite's border; corners keep their size, edges and centre
//           stretch (buttons and panels of any size from one small picture).
//   Filled: only the fillAmount (0..1) of the rectangle from fillOrigin, the picture cut
//           rather than squeezed (health and reload bars).
class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  enum class FillOrigin { Start, End };  // left or bottom, right or top

  std::shared_ptr<const Sprite> sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Start;
  float fillAmount = 1.0f;
  // Sprite border pixels per unit of the rectangle, for Sliced.
  float pixelsPerUnitMultiplier = 1.0f;

  void DrawGraphic(Graphics& graphics, const ScreenQuad& quad, glm::vec2 size, float alpha) override;

 private:
  void DrawPart(Graphics& graphics, const ScreenQuad& quad, glm::vec4 uv, glm::vec4 color) const;
  void DrawSliced(Graphics& graphics, const ScreenQuad& quad, glm::vec2 size, glm::vec4 color) const;
};
