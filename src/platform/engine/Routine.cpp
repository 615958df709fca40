#include "platform/engine/Routine.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/engine/RoutineScheduler.h"

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  std::coroutine_handle<> parent = h.promise().parent;
  if (!parent) return std::noop_coroutine();
  if (RoutineScheduler* s = RoutineScheduler::Running()) s->SetCurrentHandle(parent);
  return parent;
}

void Routine::promise_type::unhandled_exception() {
  // Errors in code are not control flow; report the routine's failure and let it end.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a timed routine failed: ") + e.what());
  } catch (...) {
    Log::Error("a timed routine failed");
  }
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
  handle_.promise().parent = awaiting;
  if (RoutineScheduler* s = RoutineScheduler::Running()) s->SetCurrentHandle(handle_);
  return handle_;
}

void Wait::await_suspend(std::coroutine_handle<>) const noexcept {
  RoutineScheduler::Running()->SuspendForSeconds(seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept {
  RoutineScheduler::Running()->SuspendForFrame();
}

void WaitUntil::await_suspend(std::coroutine_handle<>) noexcept {
  RoutineScheduler::Running()->SuspendUntil(&predicate);
}
