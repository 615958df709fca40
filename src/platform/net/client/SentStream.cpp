/*
 * Keeps sent packets under the count of bytes recorded before them, so that a resend can start at
 * a byte offset.
 */
#include "platform/net/client/SentStream.h"

void SentStream::Start() {
  Stop();
  recording_ = true;
}

void SentStream::Stop() {
  recording_ = false;
  sent_ = 0;
  keptBytes_ = 0;
  kept_.clear();
}

void SentStream::Record(const std::vector<uint8_t>& packet) {
  if (!recording_) return;
  kept_.push_back({sent_, packet});
  sent_ += packet.size();
  keptBytes_ += packet.size();
  // The newest packet stays even if it alone exceeds the bound.
  while (keptBytes_ > keepBytes_ && kept_.size() > 1) {
    keptBytes_ -= kept_.front().bytes.size();
    kept_.pop_front();
  }
}

bool SentStream::Since(uint64_t offset, std::vector<const std::vector<uint8_t>*>& out) const {
  out.clear();
  if (offset == sent_) return true;
  if (kept_.empty() || offset < kept_.front().offset || offset > sent_) return false;
  bool boundary = false;
  for (const Kept& k : kept_) {
    // After packets of 10 and 5 bytes, offset 10 yields the second; 12 falls inside it and fails.
    if (k.offset == offset) boundary = true;
    // The pointer is good only until Record trims this packet or Stop clears the list.
    if (boundary) out.push_back(&k.bytes);
  }
  return boundary;
}
