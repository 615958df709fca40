#pragma once

// The logical screen: a fixed landscape size in pixels, letterboxed into the window.
// Screen coordinates have their origin at the bottom left with y up.
class Screen {
 public:
  static constexpr int kLogicalWidth = 1920;
  static constexpr int kLogicalHeight = 1080;
  static int width() { return kLogicalWidth; }
  static int height() { return kLogicalHeight; }
};
