#pragma once

#include <string>

#include "platform/render/Graphics.h"
#include "platform/ui/Graphic.h"

// A label: UTF-8 text laid out inside the rectangle by the backend's font (DejaVu, regular or
// bold). fontSize is in the rectangle's units, so scaling the object scales the text.
// Labels do not catch the pointer unless raycastTarget is set: a label on a button lets the
// press reach the button's image, and a score label over the play field does not block it.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 36.0f;
  bool bold = false;
  TextAlign alignment = TextAlign::UpperLeft;
  bool wrap = true;
  // An input field's caret: a bar before byte `caretOffset` of a single-line text, or none
  // when negative.
  int caretOffset = -1;
  float caretWidth = 3.0f;
  // A dark rim around the letters, `outlineWidth` rectangle units thick (0: none), so light
  // text stays readable over light backgrounds such as clouds. Its alpha follows the text's.
  float outlineWidth = 0.0f;
  glm::vec4 outlineColor{0.05f, 0.08f, 0.15f, 0.85f};

  TextStyle style(float scale = 1.0f) const;
  void DrawGraphic(Graphics& graphics, const ScreenQuad& quad, glm::vec2 size, float alpha) override;

 private:
  void DrawOutline(Graphics& graphics, const TextStyle& style, const ScreenRect& box, float scale, float alpha) const;
  void DrawCaret(Graphics& graphics, const ScreenRect& box, const TextStyle& style, float scale, glm::vec4 color) const;
};
