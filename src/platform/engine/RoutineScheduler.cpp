#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "platform/engine/Component.h"
#include "platform/log/CodeFault.h"

namespace {
// Clock comparisons tolerate the rounding of summed frame times (60 × 1/60 s is one second).
constexpr double kClockSlack = 1e-7;
}  // namespace

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return;
  Entry entry;
  entry.owner = owner;
  entry.root = routine.Release();
  entry.current = entry.root;
  entry.until = now_;
  entries_.push_back(std::move(entry));
  Run(entries_.size() - 1);
}

void RoutineScheduler::Run(size_t index) {
  executing_.push_back(index);
  RoutineScheduler* outer = running_;
  running_ = this;
  entries_[index].executing = true;
  // A routine that never waits again leaves `kind` at Frame with this frame, which is fine:
  // its handle is done and the entry goes away below.
  entries_[index].kind = WaitKind::Frame;
  entries_[index].suspendedFrame = frame_;
  std::coroutine_handle<> h = entries_[index].current;
  h.resume();
  running_ = outer;
  executing_.pop_back();
  Entry& entry = entries_[index];  // entries_ may have grown during the resume
  entry.executing = false;
  if (entry.root.done() || entry.stopped) {
    entry.root.destroy();
    entry.root = {};
    entry.stopped = true;
    hasStopped_ = true;
  }
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (Entry& entry : entries_) {
    if (entry.owner != owner || entry.stopped) continue;
    entry.stopped = true;
    hasStopped_ = true;
    if (!entry.executing && entry.root) {
      entry.root.destroy();
      entry.root = {};
    }
  }
}

void RoutineScheduler::ResumeDue(double now, uint64_t frame) {
  now_ = now;
  frame_ = frame;
  size_t count = entries_.size();  // routines started during this phase wait for the next frame
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = entries_[i];
    if (entry.stopped || entry.executing || entry.suspendedFrame >= frame) continue;
    if (!IsDue(i, now)) continue;
    // The routine's own clock: after a timed wait it is the moment the wait ended, so a
    // loop of waits keeps the remainder instead of drifting by a frame each time.
    if (entries_[i].kind != WaitKind::Seconds) entries_[i].until = now;
    entries_[i].predicate = nullptr;
    Run(i);
  }
  if (executing_.empty()) Compact();
}

bool RoutineScheduler::IsDue(size_t index, double now) {
  Entry& entry = entries_[index];
  switch (entry.kind) {
    case WaitKind::Frame:
      return true;
    case WaitKind::Seconds:
      return now + kClockSlack >= entry.until;
    case WaitKind::Until:
      break;
  }
  if (!entry.predicate) return false;
  try {
    return entry.predicate();
  } catch (const std::exception& e) {
    Report(entry, std::string("its wait condition threw: ") + e.what());
  } catch (...) {
    Report(entry, "its wait condition threw");
  }
  Entry& failed = entries_[index];  // the report may have started routines
  failed.stopped = true;
  hasStopped_ = true;
  failed.predicate = nullptr;
  if (failed.root) failed.root.destroy();
  failed.root = {};
  return false;
}

void RoutineScheduler::FailCurrent(const std::string& what) {
  assert(!executing_.empty());
  Entry& entry = entries_[executing_.back()];
  entry.stopped = true;  // the resume returns at once; Run then ends the whole chain
  Report(entry, "it threw: " + what);
}

void RoutineScheduler::Report(const Entry& entry, const std::string& what) const {
  std::string owner = entry.owner ? "of " + entry.owner->Describe() : "with no owner";
  CodeFault::Report("a timed routine " + owner + " failed, and was stopped: " + what);
}

void RoutineScheduler::Compact() {
  if (!hasStopped_) return;
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const Entry& e) { return e.stopped && !e.executing; }),
                 entries_.end());
  hasStopped_ = false;
}

void RoutineScheduler::Clear() {
  for (Entry& entry : entries_) {
    if (entry.root && !entry.executing) entry.root.destroy();
    entry.root = {};
  }
  entries_.clear();
  hasStopped_ = false;
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                           [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::SuspendForSeconds(double seconds) {
  assert(!executing_.empty());
  Entry& entry = entries_[executing_.back()];
  entry.suspendedFrame = frame_;
  if (seconds <= 0.0) {
    entry.kind = WaitKind::Frame;
    return;
  }
  entry.kind = WaitKind::Seconds;
  entry.until = std::max(entry.until, now_ - 1.0) + seconds;
}

void RoutineScheduler::SuspendForFrame() {
  assert(!executing_.empty());
  Entry& entry = entries_[executing_.back()];
  entry.kind = WaitKind::Frame;
  entry.suspendedFrame = frame_;
}

void RoutineScheduler::SuspendUntil(std::function<bool()>* predicate) {
  assert(!executing_.empty());
  Entry& entry = entries_[executing_.back()];
  entry.kind = WaitKind::Until;
  entry.suspendedFrame = frame_;
  entry.predicate = std::move(*predicate);
}

void RoutineScheduler::SetCurrentHandle(std::coroutine_handle<> h) {
  assert(!executing_.empty());
  entries_[executing_.back()].current = h;
}
