#pragma once

#include <cstddef>

// Storage for the frames of timed routines. A routine's frame is freed when it ends and the
// same kind of routine usually starts again soon (a sound player's return, an enemy's next
// shot), so freed frames are kept by size and handed out again: once a game has warmed up,
// starting a routine takes nothing from the heap. Routines run on one thread; each thread has
// pools of its own.
class RoutineFramePool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* frame, std::size_t size) noexcept;
};
