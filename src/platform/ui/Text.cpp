/*
 * Draws a label back to front: the rim copies, the text, then the caret. DrawGraphic derives one
 * scale from the drawn height of the rectangle, and font size, rim and caret width all use it, so
 * they grow together.
 */
#include "platform/ui/Text.h"

#include <algorithm>


TextStyle Text::style(float scale) const {
  TextStyle s;
  s.size = fontSize * scale;
  s.bold = bold;
  s.align = alignment;
  s.wrap = wrap;
  return s;
}

void Text::DrawGraphic(Graphics& graphics, const ScreenQuad& quad, glm::vec2 size, float alpha) {
  glm::vec4 c = drawColor(alpha);
  // Fully transparent text hides its rim and caret too.
  if (c.a <= 0.0f) return;
  // A rectangle 50 high drawn 100 high gives scale 2, so a fontSize of 36 becomes 72. A zero
  // height falls back to 1 instead of dividing by zero.
  float scale = size.y > 0.0f ? quad.height() / size.y : 1.0f;
  TextStyle s = style(scale);
  ScreenRect box = quad.Bounds();
  if (!text.empty()) {
    if (outlineWidth > 0.0f) DrawOutline(graphics, s, box, scale, c.a);
    graphics.DrawText(text, s, box, c);
  }
  // Outside the check for empty text, so that an empty field still shows its caret.
  if (caretOffset >= 0) DrawCaret(graphics, box, s, scale, c);
}

// The same letters eight times around the text, in the rim colour, under it.
void Text::DrawOutline(Graphics& graphics, const TextStyle& s, const ScreenRect& box, float scale, float alpha) const {
  const float d = outlineWidth * scale;
  glm::vec4 rim = outlineColor;
  rim.a *= alpha;
  if (rim.a <= 0.0f) return;
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      if (dx == 0 && dy == 0) continue;
      ScreenRect shifted = box;
      shifted.x += static_cast<float>(dx) * d;
      shifted.y += static_cast<float>(dy) * d;
      graphics.DrawText(text, s, shifted, rim);
    }
  }
}

void Text::DrawCaret(Graphics& graphics, const ScreenRect& box, const TextStyle& s, float scale, glm::vec4 color) const {
  // The cast needs a caretOffset of 0 or more, which DrawGraphic checks. An offset past the end
  // puts the caret after the last letter.
  size_t offset = std::min(static_cast<size_t>(caretOffset), text.size());
  float lineWidth = text.empty() ? 0.0f : graphics.MeasureText(text, s).x;
  float before = offset == 0 ? 0.0f : graphics.MeasureText(std::string_view(text).substr(0, offset), s).x;
  // Empty text has no height of its own, so sample letters stand in; the font size is the last
  // resort.
  float lineHeight = graphics.MeasureText(text.empty() ? std::string_view("Ag") : std::string_view(text), s).y;
  if (lineHeight <= 0.0f) lineHeight = s.size;
  float x = box.x;
  float y = box.y;
  switch (alignment) {
    case TextAlign::UpperCenter: case TextAlign::MiddleCenter: case TextAlign::LowerCenter:
      // The caret must start where the line does: an 80 wide line in a 200 wide box begins 60 in.
      x += (box.width - lineWidth) * 0.5f;
      break;
    case TextAlign::UpperRight: case TextAlign::MiddleRight: case TextAlign::LowerRight:
      x += box.width - lineWidth;
      break;
    default:
      break;
  }
  switch (alignment) {
    case TextAlign::UpperLeft: case TextAlign::UpperCenter: case TextAlign::UpperRight:
      // box.y is the bottom edge, so upper alignments add the spare height and lower ones add
      // nothing.
      y += box.height - lineHeight;
      break;
    case TextAlign::MiddleLeft: case TextAlign::MiddleCenter: case TextAlign::MiddleRight:
      y += (box.height - lineHeight) * 0.5f;
      break;
    default:
      break;
  }
  graphics.FillRect({x + before, y, caretWidth * scale, lineHeight}, color);
}
