#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/ScreenQuad.h"

class Canvas;
class Graphics;
class RectTransform;

// A widget that draws inside its RectTransform through the canvas above it: images and
// texts. Graphics are drawn in hierarchy order, so later siblings and children lie on top,
// and are the targets of pointer hit testing while raycastTarget is set.
class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // Set by a control's colour transition (a button's hover and press); drawn as color × tint.
  glm::vec4 tint{1.0f};

  RectTransform* rectTransform() const;
  Canvas* canvas() const;

  // Draws into `quad`, the rectangle on the screen, for a rectangle of `size` in the object's
  // own units; `alpha` is the product of the canvas groups above.
  virtual void DrawGraphic(Graphics& graphics, const ScreenQuad& quad, glm::vec2 size, float alpha) = 0;
  // Whether a point inside the rectangle hits; filters on the object and above apply on top.
  virtual bool HitTest(glm::vec2 /*screen*/, const ScreenQuad& /*quad*/) const { return true; }

  glm::vec4 drawColor(float alpha) const {
    glm::vec4 c = color * tint;
    c.a *= alpha;
    return c;
  }

  // A graphic needs a rectangle; one is added when the object has none.
  void Awake() override;
};
