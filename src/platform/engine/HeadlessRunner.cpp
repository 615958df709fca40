/*
 * Drives the engine with the runner's own scripted input, advancing every frame by the same stored
 * frame time.
 */
#include "platform/engine/HeadlessRunner.h"

#include <cmath>

#include "platform/engine/Application.h"

HeadlessRunner::HeadlessRunner(Engine& engine, double frameTime) : engine_(engine), frameTime_(frameTime) {
  engine_.SetInputSource(&input_);
}

void HeadlessRunner::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Frame(frameTime_);
}

void HeadlessRunner::RunFor(double seconds) {
  // The tiny subtraction absorbs division error, so 0.5 s at 1/60 stays 30 frames instead of
  // rounding up to 31.
  auto frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-9));
  Step(frames);
}

uint64_t HeadlessRunner::Run(uint64_t maxFrames) {
  uint64_t frames = 0;
  while (frames < maxFrames && !Application::quitRequested()) {
    engine_.Frame(frameTime_);
    ++frames;
  }
  return frames;
}
