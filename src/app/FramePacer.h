#pragma once

// How long each frame of the windowed loop should take. With a vsync count the display sets
// the pace (every refresh, or every second one); where presenting does not wait for the
// display (the software renderer) the pacer waits instead, and where it claims to, the pacer
// still keeps a slightly shorter backstop. Without vsync a positive target frame rate is
// honoured; otherwise frames run as fast as they can.
class FramePacer {
 public:
  // Seconds between frame starts, 0 for no waiting.
  static double Interval(int targetFrameRate, int vSyncCount, int refreshRate, bool vsyncWaits);

  // Returns the time to wait, in seconds, for a frame that started at `frameStart` (seconds
  // on any steady clock) and now ends at `now`; keeps a deadline so waits do not drift.
  double WaitAfter(double frameStart, double now, double interval);

 private:
  double deadline_ = -1.0;
};
