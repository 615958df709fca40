#include "app/FramePacer.h"

#include <algorithm>

double FramePacer::Interval(int targetFrameRate, int vSyncCount, int refreshRate, bool vsyncWaits) {
  int refresh = refreshRate > 0 ? refreshRate : 60;
  if (vSyncCount > 0) {
    double interval = static_cast<double>(vSyncCount) / refresh;
    // Where presenting waits for the display this is only a backstop, a little short of the
    // refresh so it never makes the loop miss one; some drivers claim a vsync they lack.
    return vsyncWaits ? interval * 0.9 : interval;
  }
  return targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
}

double FramePacer::WaitAfter(double frameStart, double now, double interval) {
  if (interval <= 0.0) {
    deadline_ = -1.0;
    return 0.0;
  }
  double next = deadline_ < 0.0 ? frameStart + interval : deadline_ + interval;
  // After a long frame (loading, a stall), start counting again rather than rushing to catch up.
  if (next < now - interval) next = now;
  deadline_ = next;
  return std::max(0.0, next - now);
}
