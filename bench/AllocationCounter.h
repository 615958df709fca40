#pragma once

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <new>

// Counts heap allocations made through operator new, for "allocations per frame" figures.
// Include this header in exactly one translation unit of a benchmark program.
// The replacements pair malloc with free themselves; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace alloc_count {
inline std::atomic<long long> count{0};

// Where allocations come from: while `recording` is set, the call stacks of the first
// kMaxStacks allocations are kept, to be printed (Print) when a frame that should not
// have allocated did. Only the stack's addresses are taken in the allocation itself.
struct Stacks {
  static constexpr int kMaxStacks = 16;
  static constexpr int kDepth = 24;
  void* frames[kMaxStacks][kDepth];
  int depth[kMaxStacks];
  int kept = 0;
  bool recording = false;
  bool inside = false;

  void Record() {
    if (!recording || inside || kept >= kMaxStacks) return;
    inside = true;  // backtrace may allocate the first time it runs
    depth[kept] = backtrace(frames[kept], kDepth);
    ++kept;
    inside = false;
  }
  void Print() const {
    for (int i = 0; i < kept; ++i) {
      static const char kHeader[] = "--- allocation:\n";
      (void)!write(STDERR_FILENO, kHeader, sizeof(kHeader) - 1);
      backtrace_symbols_fd(frames[i], depth[i], STDERR_FILENO);
    }
  }
};
inline Stacks stacks;
}  // namespace alloc_count

void* operator new(std::size_t size) {
  alloc_count::count.fetch_add(1, std::memory_order_relaxed);
  alloc_count::stacks.Record();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

// What one call cost: its wall time and the allocations it made.
struct CallCost {
  double seconds = 0.0;
  long long allocations = 0;
};

template <class F>
CallCost MeasureCall(F&& call) {
  long long before = alloc_count::count.load();
  auto start = std::chrono::steady_clock::now();
  call();
  auto end = std::chrono::steady_clock::now();
  return {std::chrono::duration<double>(end - start).count(), alloc_count::count.load() - before};
}
