#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"

class Component;

// Runs the timed routines of every component. Each routine is an entry owned by one
// component; the entry keeps the outermost coroutine (destroying it ends the whole chain)
// and the innermost one, which is where the next resume goes.
class RoutineScheduler {
 public:
  // Room for the routines of a busy scene, so that its first crowded moments do not allocate.
  RoutineScheduler() {
    entries_.reserve(256);
    executing_.reserve(16);
  }
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait; it then belongs to `owner`.
  void Start(Component* owner, Routine routine);
  void StopAll(const Component* owner);
  // The resume phase of the frame: every routine whose wait is over goes on.
  // The scaled clock and frame number of the frame that is running.
  void SetClock(double now, uint64_t frame) {
    now_ = now;
    frame_ = frame;
  }
  void ResumeDue(double now, uint64_t frame);
  void Clear();
  size_t RunningCount() const;

  // Called by the awaiters of the routine that is running now.
  void SuspendForSeconds(double seconds);
  void SuspendForFrame();
  void SuspendUntil(std::function<bool()>* predicate);
  void SetCurrentHandle(std::coroutine_handle<> h);
  // The routine that is running now threw `what`: it is reported with its owner and stops.
  void FailCurrent(const std::string& what);

  static RoutineScheduler* Running() { return running_; }

 private:
  enum class WaitKind : uint8_t { Frame, Seconds, Until };
  struct Entry {
    Component* owner = nullptr;
    std::coroutine_handle<> root;
    std::coroutine_handle<> current;
    WaitKind kind = WaitKind::Frame;
    double until = 0.0;
    uint64_t suspendedFrame = 0;
    std::function<bool()> predicate;
    bool stopped = false;
    bool executing = false;
  };

  void Run(size_t index);
  bool IsDue(size_t index, double now);
  void Report(const Entry& entry, const std::string& what) const;
  void Compact();

  std::vector<Entry> entries_;
  std::vector<size_t> executing_;  // stack of entries being resumed, innermost last
  double now_ = 0.0;
  uint64_t frame_ = 0;
  bool hasStopped_ = false;
  static inline thread_local RoutineScheduler* running_ = nullptr;
};
