#include "platform/net/server/ReceiptStamps.h"

#include <chrono>
#include <cstring>

#include <enet/enet.h>

namespace {

// The stamps of the service call running on this thread; the hook has no context pointer.
thread_local ReceiptStamps* active = nullptr;

static_assert(sizeof(uintptr_t) >= sizeof(int64_t), "a stamp is kept in the packet's user pointer");

int64_t SteadyNanos() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

// The peer a datagram names in its header, or null for a connection request or garbage.
// ENet checks the claim itself; a false one only makes us look at a queue with nothing new.
ENetPeer* PeerOf(ENetHost* host) {
  if (host->receivedDataLength < sizeof(enet_uint16)) return nullptr;
  enet_uint16 raw;
  std::memcpy(&raw, host->receivedData, sizeof raw);
  unsigned id = ENET_NET_TO_HOST_16(raw) & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK);
  return id < host->peerCount ? &host->peers[id] : nullptr;
}

}  // namespace

void ReceiptStamps::Attach(ENetHost* host) {
  host_ = host;
  host->intercept = &ReceiptStamps::OnDatagram;
}

ReceiptStamps::Active::Active(ReceiptStamps& stamps) : previous_(active) { active = &stamps; }

ReceiptStamps::Active::~Active() { active = previous_; }

int ReceiptStamps::OnDatagram(ENetHost* host, ENetEvent*) {
  ReceiptStamps* self = active;
  if (!self || self->host_ != host) return 0;
  // The previous datagram has been taken apart by now.
  self->StampNewPackets();
  self->lastPeer_ = PeerOf(host);
  self->lastRead_ = SteadyNanos();
  return 0;  // ENet handles the datagram as usual
}

void ReceiptStamps::Settle() {
  StampNewPackets();
  lastPeer_ = nullptr;
}

void ReceiptStamps::StampNewPackets() {
  if (!lastPeer_) return;
  ENetList& queue = lastPeer_->dispatchedCommands;
  for (ENetListIterator it = enet_list_previous(enet_list_end(&queue)); it != enet_list_end(&queue);
       it = enet_list_previous(it)) {
    ENetPacket* packet = reinterpret_cast<ENetIncomingCommand*>(it)->packet;
    if (!packet || packet->userData) break;
    packet->userData = reinterpret_cast<void*>(static_cast<uintptr_t>(lastRead_));
  }
}

double ReceiptStamps::ReadAt(const ENetPacket* packet) {
  if (!packet || !packet->userData) return -1.0;
  return static_cast<double>(reinterpret_cast<uintptr_t>(packet->userData)) * 1e-9;
}
