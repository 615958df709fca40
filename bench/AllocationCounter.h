#pragma once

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
}  // namespace alloc_count

void* operator new(std::size_t size) {
  alloc_count::count.fetch_add(1, std::memory_order_relaxed);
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
