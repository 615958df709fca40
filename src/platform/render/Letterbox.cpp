/*
 * Fits the logical screen into a window and maps points between the two, with both conversions and
 * the viewport resting on the one scale and offsets that Fit settles.
 */
#include "platform/render/Letterbox.h"

#include <algorithm>

#include "platform/engine/Screen.h"

// Sizes below 1 count as 1, which keeps the divisions off zero. A 1920x1200 window and a 1920x1080
// screen give scale min(1, 1.11) = 1 and offsetY (1200 - 1080) / 2 = 60.
Letterbox Letterbox::Fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight) {
  Letterbox box;
  box.logicalWidth = std::max(logicalWidth, 1);
  box.logicalHeight = std::max(logicalHeight, 1);
  float w = static_cast<float>(std::max(windowWidth, 1));
  float h = static_cast<float>(std::max(windowHeight, 1));
  box.scale = std::min(w / static_cast<float>(box.logicalWidth), h / static_cast<float>(box.logicalHeight));
  box.offsetX = (w - static_cast<float>(box.logicalWidth) * box.scale) * 0.5f;
  box.offsetY = (h - static_cast<float>(box.logicalHeight) * box.scale) * 0.5f;
  return box;
}

Letterbox Letterbox::Fit(int windowWidth, int windowHeight) {
  return Fit(windowWidth, windowHeight, Screen::width(), Screen::height());
}

// Points over the bars are not clamped: with offsetY 60 and scale 1, window y 0 becomes 1140 on a
// 1080-high screen.
glm::vec2 Letterbox::WindowToLogical(glm::vec2 window) const {
  return {(window.x - offsetX) / scale, static_cast<float>(logicalHeight) - (window.y - offsetY) / scale};
}

glm::vec2 Letterbox::LogicalToWindow(glm::vec2 logical) const {
  return {offsetX + logical.x * scale, offsetY + (static_cast<float>(logicalHeight) - logical.y) * scale};
}

ScreenRect Letterbox::viewport() const {
  return {offsetX, offsetY, static_cast<float>(logicalWidth) * scale, static_cast<float>(logicalHeight) * scale};
}
