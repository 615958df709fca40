/*
 * Links routines to the scheduler that is resuming them. Awaiting a Routine makes the inner one
 * current and transfers control into it; when it finishes, its final awaiter makes the parent
 * current and resumes it. The plain waits only record in the scheduler when to go on.
 */
#include "platform/engine/Routine.h"

#include <exception>
#include <string>

#include "platform/log/CodeFault.h"
#include "platform/engine/RoutineScheduler.h"

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  std::coroutine_handle<> parent = h.promise().parent;
  // After a throw the routine awaiting this one must not go on as if it had finished.
  if (!parent || h.promise().threw) return std::noop_coroutine();
  // Set before the transfer, because the parent may wait again at once and the next resume goes to
  // the current handle.
  if (RoutineScheduler* s = RoutineScheduler::Running()) s->SetCurrentHandle(parent);
  return parent;
}

void Routine::promise_type::unhandled_exception() {
  threw = true;
  std::string what = "an exception that is not a std::exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (RoutineScheduler* s = RoutineScheduler::Running()) {
    s->FailCurrent(what);
  } else {
    CodeFault::Report("a timed routine threw: " + what);
  }
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> awaiting) noexcept {
  handle_.promise().parent = awaiting;
  if (RoutineScheduler* s = RoutineScheduler::Running()) s->SetCurrentHandle(handle_);
  return handle_;
}

void Wait::await_suspend(std::coroutine_handle<>) const noexcept {
  // Precondition of all three waits: a scheduler is resuming this routine, so Running() is not
  // null.
  RoutineScheduler::Running()->SuspendForSeconds(seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept {
  RoutineScheduler::Running()->SuspendForFrame();
}

void WaitUntil::await_suspend(std::coroutine_handle<>) noexcept {
  RoutineScheduler::Running()->SuspendUntil(&predicate);
}
