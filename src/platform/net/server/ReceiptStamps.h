#pragma once

#include <cstdint>

struct _ENetHost;
struct _ENetPeer;
struct _ENetPacket;
struct _ENetEvent;

// Stamps every packet an ENet host receives with the moment its datagram was read from the
// socket. ENet reads a whole batch of datagrams before it hands out the first event, so the
// time an event is handled says little about when its datagram arrived; the relay latency
// starts at the read.
//
// ENet offers one hook per datagram read, called before the datagram is taken apart; the
// packets a datagram completes are the unstamped ones at the end of its peer's dispatch
// queue when the next hook runs (or when the batch is handed out).
class ReceiptStamps {
 public:
  // Installs the hook on `host`. Stamps are taken only inside an Active scope.
  void Attach(_ENetHost* host);

  // Marks the stamps that a service call on this thread should feed.
  class Active {
   public:
    explicit Active(ReceiptStamps& stamps);
    ~Active();
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;

   private:
    ReceiptStamps* previous_;
  };

  // Stamps what the last datagram read brought; call once the service call has returned.
  void Settle();
  // The read time of `packet` in steady-clock seconds (since the clock's epoch), or a
  // negative number if it has none.
  static double ReadAt(const _ENetPacket* packet);

 private:
  static int OnDatagram(_ENetHost* host, _ENetEvent* event);
  void StampNewPackets();

  _ENetHost* host_ = nullptr;
  _ENetPeer* lastPeer_ = nullptr;
  int64_t lastRead_ = 0;  // steady-clock nanoseconds
};
