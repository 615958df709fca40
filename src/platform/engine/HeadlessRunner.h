#pragma once

#include <cstdint>

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"

// Runs the engine's frame loop with no window: a fixed frame time and scripted input, so a
// run is exact and repeatable. Tests drive components frame by frame through this.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(Engine& engine, double frameTime = 1.0 / 60.0);

  ScriptedInput& input() { return input_; }
  double frameTime() const { return frameTime_; }
  void SetFrameTime(double seconds) { frameTime_ = seconds; }

  void Step(int frames = 1);
  // Steps whole frames until `seconds` of unscaled time have passed.
  void RunFor(double seconds);
  // Steps until the application asks to quit or `maxFrames` have run; returns frames run.
  uint64_t Run(uint64_t maxFrames);

 private:
  Engine& engine_;
  ScriptedInput input_;
  double frameTime_;
};
