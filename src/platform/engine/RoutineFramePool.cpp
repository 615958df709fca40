#include "platform/engine/RoutineFramePool.h"

#include <array>
#include <new>

namespace {

// Frames up to this size are kept, in classes of 64 bytes; larger ones are rare and go
// straight to the heap.
constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;
// Enough for every routine a busy frame has running at once, so the pool stops growing.
constexpr int kKeptPerClass = 512;

struct FreeFrame {
  FreeFrame* next;
};

struct FreeLists {
  std::array<FreeFrame*, kClasses> heads{};
  std::array<int, kClasses> counts{};
  bool gone = false;  // set when the thread ends: routines freed after that go to the heap

  ~FreeLists() {
    gone = true;
    for (FreeFrame* head : heads) {
      while (head) {
        FreeFrame* next = head->next;
        ::operator delete(head);
        head = next;
      }
    }
    heads.fill(nullptr);
  }
};

thread_local FreeLists lists;

// The class of a size, or kClasses when it is not kept.
std::size_t ClassOf(std::size_t size) {
  std::size_t c = (size + kClassBytes - 1) / kClassBytes;
  return c == 0 ? 0 : c - 1 < kClasses ? c - 1 : kClasses;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
  std::size_t c = ClassOf(size);
  if (c == kClasses) return ::operator new(size);
  if (FreeFrame* f = lists.gone ? nullptr : lists.heads[c]) {
    lists.heads[c] = f->next;
    --lists.counts[c];
    return f;
  }
  return ::operator new((c + 1) * kClassBytes);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
  std::size_t c = ClassOf(size);
  if (c == kClasses || lists.gone || lists.counts[c] >= kKeptPerClass) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = lists.heads[c];
  lists.heads[c] = f;
  ++lists.counts[c];
}
