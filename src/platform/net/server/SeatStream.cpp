/*
 * Keeps a seat's sent packets as a sliding window over a running byte count. Send stores each
 * packet with the count before it and trims the oldest, Since looks up a client's offset without
 * consuming anything, and a move hands the whole window over, leaving the source empty and not
 * recording.
 */
#include "platform/net/server/SeatStream.h"

#include <utility>

#include <enet/enet.h>

namespace {

void Unref(ENetPacket* packet) {
  // enet_peer_send takes references of its own, so a packet still queued in ENet outlives this
  // drop.
  if (--packet->referenceCount == 0) enet_packet_destroy(packet);
}

}  // namespace

SeatStream::~SeatStream() { Release(); }

SeatStream::SeatStream(SeatStream&& other) noexcept { *this = std::move(other); }

SeatStream& SeatStream::operator=(SeatStream&& other) noexcept {
  if (this == &other) return *this;
  Release();
  received = other.received;
  keepBytes_ = other.keepBytes_;
  recording_ = std::exchange(other.recording_, false);
  sent_ = std::exchange(other.sent_, 0);
  keptBytes_ = std::exchange(other.keptBytes_, 0);
  kept_ = std::move(other.kept_);
  other.kept_.clear();
  other.received = 0;
  return *this;
}

void SeatStream::Release() {
  for (const Kept& k : kept_) Unref(k.packet);
  kept_.clear();
  keptBytes_ = 0;
}

bool SeatStream::Send(ENetPeer* peer, uint8_t channel, ENetPacket* packet) {
  if (!packet) return false;
  if (recording_) {
    // Our own reference: ENet frees a packet once every peer has it acknowledged, and a
    // client back from a drop may still need it.
    ++packet->referenceCount;
    kept_.push_back({sent_, packet});
    sent_ += packet->dataLength;
    keptBytes_ += packet->dataLength;
    // The newest packet stays even if it alone exceeds the bound. With a bound of 100, packets of
    // 60 and 70 bytes make 130: the first goes, and 60 becomes the earliest offset Since accepts.
    while (keptBytes_ > keepBytes_ && kept_.size() > 1) {
      keptBytes_ -= kept_.front().packet->dataLength;
      Unref(kept_.front().packet);
      kept_.pop_front();
    }
  }
  return peer && enet_peer_send(peer, channel, packet) == 0;
}

bool SeatStream::Since(uint64_t offset, std::vector<ENetPacket*>& out) const {
  out.clear();
  // A client that missed nothing succeeds even when no packet is kept.
  if (offset == sent_) return true;
  if (kept_.empty() || offset < kept_.front().offset || offset > sent_) return false;
  bool boundary = false;
  for (const Kept& k : kept_) {
    if (k.offset == offset) boundary = true;
    if (boundary) out.push_back(k.packet);
  }
  return boundary;
}
