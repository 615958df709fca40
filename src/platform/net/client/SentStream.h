#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// The client's half of a seat's reliable stream: the packets it sent since its seat was
// asked for, kept (up to a bound) so that after a drop it can send again what the server
// never handled. Offsets count bytes as the server counts them.
class SentStream {
 public:
  explicit SentStream(size_t keepBytes = 256 * 1024) : keepBytes_(keepBytes) {}

  void Start();
  void Stop();
  bool recording() const { return recording_; }
  void Record(const std::vector<uint8_t>& packet);
  uint64_t sent() const { return sent_; }
  // The kept packets after `offset`, in order; false when `offset` is not a packet boundary
  // among those kept.
  bool Since(uint64_t offset, std::vector<const std::vector<uint8_t>*>& out) const;

 private:
  struct Kept {
    uint64_t offset = 0;
    std::vector<uint8_t> bytes;
  };
  size_t keepBytes_;
  bool recording_ = false;
  uint64_t sent_ = 0;
  size_t keptBytes_ = 0;
  std::deque<Kept> kept_;
};
