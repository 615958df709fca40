#pragma once

#include <glm/glm.hpp>

#include "platform/render/Graphics.h"

// Where the fixed logical screen sits inside a window of any size: scaled uniformly to fit and
// centred, with bars on the two sides that are left over. Window pixels have their origin at
// the top left with y down; logical pixels at the bottom left with y up.
struct Letterbox {
  float scale = 1.0f;
  float offsetX = 0.0f;  // window pixels left of the logical screen
  float offsetY = 0.0f;  // window pixels above it

  static Letterbox Fit(int windowWidth, int windowHeight, int logicalWidth, int logicalHeight);
  // Fits the game's logical screen.
  static Letterbox Fit(int windowWidth, int windowHeight);

  glm::vec2 WindowToLogical(glm::vec2 window) const;
  glm::vec2 LogicalToWindow(glm::vec2 logical) const;
  // The logical screen's rectangle in window pixels (x, y of the top-left corner, then size).
  ScreenRect viewport() const;

  int logicalHeight = 1080;
  int logicalWidth = 1920;
};
