/*
 * Turns an image's rectangle into textured or plain quads. DrawGraphic works out the final colour
 * and picks the layout by type; Simple and Filled choose their part of the quad themselves, while
 * Sliced goes through DrawSliced. They all end in DrawPart, which takes a screen quad together
 * with the matching part of the sprite.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/engine/Mathf.h"

// Texture coordinates passed to Graphics are fractions of the sprite's rect from its bottom
// left: (u0, v0, u1, v1).
void Image::DrawPart(Graphics& graphics, const ScreenQuad& quad, glm::vec4 uv, glm::vec4 color) const {
  if (sprite) {
    graphics.DrawSprite(*sprite, quad.corners, color, uv);
  } else {
    graphics.FillPolygon(quad.corners, 4, color);
  }
}

void Image::DrawGraphic(Graphics& graphics, const ScreenQuad& quad, glm::vec2 size, float alpha) {
  glm::vec4 c = drawColor(alpha);
  if (c.a <= 0.0f) return;
  switch (type) {
    case Type::Simple: {
      ScreenQuad fitted = quad;
      if (preserveAspect && sprite && sprite->rect.z > 0.0f && sprite->rect.w > 0.0f) {
        float spriteAspect = sprite->rect.z / sprite->rect.w;
        float w = quad.width(), h = quad.height();
        if (w > 0.0f && h > 0.0f) {
          // Shares of the quad that the sprite covers: one side stays 1 and the other shrinks. A
          // 1:1 sprite in a 200 by 100 quad gives u = 0.5 and v = min(1, 2) = 1, so it spans 0.25
          // to 0.75 across.
          float u = std::min(1.0f, spriteAspect * h / w);
          float v = std::min(1.0f, w / (spriteAspect * h));
          fitted = quad.Sub(0.5f - u * 0.5f, 0.5f - v * 0.5f, 0.5f + u * 0.5f, 0.5f + v * 0.5f);
        }
      }
      DrawPart(graphics, fitted, glm::vec4(0, 0, 1, 1), c);
      break;
    }
    case Type::Sliced:
      DrawSliced(graphics, quad, size, c);
      break;
    case Type::Filled: {
      float amount = Mathf::Clamp01(fillAmount);
      if (amount <= 0.0f) return;
      // An amount of 0.3 from End gives lo = 0.7 and hi = 1. The same span cuts both the quad and
      // the texture, which keeps the picture's scale.
      float lo = fillOrigin == FillOrigin::Start ? 0.0f : 1.0f - amount;
      float hi = lo + amount;
      if (fillMethod == FillMethod::Horizontal) {
        DrawPart(graphics, quad.Sub(lo, 0.0f, hi, 1.0f), glm::vec4(lo, 0.0f, hi, 1.0f), c);
      } else {
        DrawPart(graphics, quad.Sub(0.0f, lo, 1.0f, hi), glm::vec4(0.0f, lo, 1.0f, hi), c);
      }
      break;
    }
  }
}

void Image::DrawSliced(Graphics& graphics, const ScreenQuad& quad, glm::vec2 size, glm::vec4 color) const {
  if (!sprite || sprite->border == glm::vec4(0.0f) || sprite->rect.z <= 0.0f || sprite->rect.w <= 0.0f) {
    DrawPart(graphics, quad, glm::vec4(0, 0, 1, 1), color);
    return;
  }
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  // Border in the rectangle's units, shrunk evenly when the rectangle is smaller than both
  // borders together.
  glm::vec4 b = sprite->border / std::max(pixelsPerUnitMultiplier, 1e-4f);  // left, bottom, right, top
  // Two borders of 20 units in a rectangle 30 wide scale by 0.75 to 15 each and just meet; the
  // 1e-4 floor avoids dividing by zero when there is no border on this axis.
  float sx = std::min(1.0f, size.x / std::max(b.x + b.z, 1e-4f));
  float sy = std::min(1.0f, size.y / std::max(b.y + b.w, 1e-4f));
  float quadU[4] = {0.0f, b.x * sx / size.x, 1.0f - b.z * sx / size.x, 1.0f};
  float quadV[4] = {0.0f, b.y * sy / size.y, 1.0f - b.w * sy / size.y, 1.0f};
  // Texture cuts use the unshrunk border, so corners squeezed on the screen still show their whole
  // picture.
  float texU[4] = {0.0f, sprite->border.x / sprite->rect.z, 1.0f - sprite->border.z / sprite->rect.z, 1.0f};
  float texV[4] = {0.0f, sprite->border.y / sprite->rect.w, 1.0f - sprite->border.w / sprite->rect.w, 1.0f};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      // A missing border or a centre squeezed to nothing leaves an empty column or row.
      if (quadU[x + 1] <= quadU[x] || quadV[y + 1] <= quadV[y]) continue;
      ScreenQuad part = quad.Sub(quadU[x], quadV[y], quadU[x + 1], quadV[y + 1]);
      DrawPart(graphics, part, glm::vec4(texU[x], texV[y], texU[x + 1], texV[y + 1]), color);
    }
  }
}
