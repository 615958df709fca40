#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

struct _ENetPacket;
struct _ENetPeer;

// The reliable traffic of one seat from the packet after its Joined on, both ways: the
// packets the server sent it, kept (up to a bound) so that a client back from a drop gets
// what never reached it, and how many bytes of the client's own stream the server handled.
// Both ends count the same bytes, so an offset names one packet boundary on each side.
class SeatStream {
 public:
  explicit SeatStream(size_t keepBytes = 512 * 1024) : keepBytes_(keepBytes) {}
  ~SeatStream();
  SeatStream(SeatStream&& other) noexcept;
  SeatStream& operator=(SeatStream&& other) noexcept;
  SeatStream(const SeatStream&) = delete;
  SeatStream& operator=(const SeatStream&) = delete;

  // Counting starts here: everything sent before (the Joined packet itself) is not part of it.
  void Start() { recording_ = true; }
  bool recording() const { return recording_; }

  // Sends a reliable packet on `channel` of `peer`, keeping it when recording. A null peer
  // (a seat whose connection dropped) only keeps it. Whether the peer took it: as with
  // enet_peer_send, a packet that nobody took is still the caller's to free.
  bool Send(_ENetPeer* peer, uint8_t channel, _ENetPacket* packet);
  // Bytes sent since Start.
  uint64_t sent() const { return sent_; }
  // The kept packets after `offset`, in order; false when `offset` is not a packet boundary
  // among those kept (the client is further back than the bound, or names bytes never sent).
  bool Since(uint64_t offset, std::vector<_ENetPacket*>& out) const;

  // Bytes of the client's reliable packets handled since its seat was given.
  uint64_t received = 0;

 private:
  struct Kept {
    uint64_t offset = 0;
    _ENetPacket* packet = nullptr;
  };
  void Release();

  size_t keepBytes_;
  bool recording_ = false;
  uint64_t sent_ = 0;
  size_t keptBytes_ = 0;
  std::deque<Kept> kept_;
};
