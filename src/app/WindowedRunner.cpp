/*
 * Runs the engine against SDL's performance counter, one pass per frame: apply the vsync setting,
 * measure the time step, run the frame, present it, then wait out what the pacer says is left of
 * the interval. The input source is a local of Run, so the engine may hold it only while the loop
 * runs.
 */
#include "app/WindowedRunner.h"

#include <SDL.h>

#include "app/FramePacer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/render/SdlGraphics.h"
#include "platform/render/SdlInput.h"
#include "platform/render/SdlWindow.h"

namespace {

double Seconds() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

// Sleeps most of the wait and spins the last millisecond, which SDL_Delay overshoots.
void WaitFor(double seconds) {
  double until = Seconds() + seconds;
  // A 10 ms wait sleeps 8 ms (8.5 cut to whole milliseconds) and spins the rest; 2 ms or less is
  // all spin.
  if (seconds > 0.002) SDL_Delay(static_cast<Uint32>((seconds - 0.0015) * 1000.0));
  while (Seconds() < until) {
  }
}

}  // namespace

WindowedRunner::WindowedRunner(Engine& engine, SdlWindow& window, SdlGraphics& graphics)
    : engine_(engine), window_(window), graphics_(graphics) {}

uint64_t WindowedRunner::Run(uint64_t maxFrames, const std::string& screenshotPath) {
  SdlInput input(window_);
  engine_.SetInputSource(&input);
  FramePacer pacer;
  uint64_t frames = 0;
  double last = Seconds();
  bool firstFrame = true;
  while (frames < maxFrames && !Application::quitRequested()) {
    bool vsyncWaits = window_.SetVSync(Application::vSyncCount() > 0);
    double start = Seconds();
    // The first frame has no previous one to measure; it gets a nominal sixtieth.
    double dt = firstFrame ? 1.0 / 60.0 : start - last;
    firstFrame = false;
    last = start;

    engine_.Frame(dt);
    ++frames;
    // Tested after Frame, because a quit asked for during the frame makes this one the last.
    bool lastFrame = frames >= maxFrames || Application::quitRequested();
    if (lastFrame && !screenshotPath.empty()) graphics_.SaveScreenshot(screenshotPath);
    graphics_.Present();

    double interval = FramePacer::Interval(Application::targetFrameRate(), Application::vSyncCount(),
                                           window_.refreshRate(), vsyncWaits);
    WaitFor(pacer.WaitAfter(start, Seconds(), interval));
  }
  // The engine must drop this pointer before `input` is destroyed on return.
  engine_.SetInputSource(nullptr);
  return frames;
}
