#pragma once

#include <cstdint>
#include <string>

class Engine;
class SdlGraphics;
class SdlWindow;

// The frame loop with a window: real frame times, SDL input, paced by the application's
// target frame rate and vsync count, presenting after each frame.
class WindowedRunner {
 public:
  WindowedRunner(Engine& engine, SdlWindow& window, SdlGraphics& graphics);

  // Runs until the game asks to quit (or the window closes) or `maxFrames` have run. When
  // `screenshotPath` is set, the last frame is also written there as a PNG.
  uint64_t Run(uint64_t maxFrames, const std::string& screenshotPath);

 private:
  Engine& engine_;
  SdlWindow& window_;
  SdlGraphics& graphics_;
};
