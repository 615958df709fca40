#include "platform/net/server/ReliableOutbox.h"

#include <enet/enet.h>

#include "platform/net/wire/Protocol.h"
#include "platform/net/server/ServerConnection.h"

namespace {

void SendCopy(ServerConnection& c, const std::vector<uint8_t>& bytes) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (packet && !c.stream.Send(c.peer, protocol::kReliableChannel, packet) && packet->referenceCount == 0)
    enet_packet_destroy(packet);
}

}  // namespace

ReliableOutbox::~ReliableOutbox() { EndRound(); }

ReliableOutbox::Handle ReliableOutbox::Share(const std::vector<uint8_t>& bytes) {
  shared_.push_back(Shared{sharedBytes_.size(), bytes.size(), nullptr});
  sharedBytes_.insert(sharedBytes_.end(), bytes.begin(), bytes.end());
  return static_cast<Handle>(shared_.size() - 1);
}

size_t ReliableOutbox::Queue(ServerConnection& c, Handle shared) {
  size_t index = EntryOf(c);
  Entry& e = entries_[index];
  if (e.sole == kNone && c.outgoing.empty() && c.readyPackets.empty()) {
    e.sole = shared;
    return index + 1;
  }
  Unshare(c, e);
  const Shared& s = shared_[shared];
  Append(c, sharedBytes_.data() + s.offset, s.size);
  return index + 1;
}

size_t ReliableOutbox::Queue(ServerConnection& c, const uint8_t* data, size_t size) {
  size_t index = EntryOf(c);
  Unshare(c, entries_[index]);
  Append(c, data, size);
  return index + 1;
}

void ReliableOutbox::SendNow(ServerConnection& c) {
  if (Entry* e = Find(c)) {
    SendEntry(c, *e);
    *e = Entry{};
  }
}

void ReliableOutbox::Drop(ServerConnection& c) {
  if (Entry* e = Find(c)) *e = Entry{};
  c.outgoing.clear();
  c.readyPackets.clear();
}

size_t ReliableOutbox::EntryOf(ServerConnection& c) {
  auto [it, added] = entryIndex_.try_emplace(c.id, entries_.size());
  if (added) {
    entries_.push_back(Entry{c.id, kNone});
  } else if (entries_[it->second].connection == 0) {
    // Sent already in this round (at once, or with an earlier part of the round) or dropped
    // (a closing connection): what follows goes in a place of its own after it.
    it->second = entries_.size();
    entries_.push_back(Entry{c.id, kNone});
  }
  return it->second;
}

ReliableOutbox::Entry* ReliableOutbox::Find(const ServerConnection& c) {
  auto it = entryIndex_.find(c.id);
  return it == entryIndex_.end() ? nullptr : &entries_[it->second];
}

void ReliableOutbox::Unshare(ServerConnection& c, Entry& e) {
  if (e.sole == kNone) return;
  const Shared& s = shared_[e.sole];
  e.sole = kNone;
  Append(c, sharedBytes_.data() + s.offset, s.size);
}

void ReliableOutbox::Append(ServerConnection& c, const uint8_t* data, size_t size) {
  if (!c.outgoing.empty() && c.outgoing.size() + size > protocol::kMaxPacketBytes) {
    c.readyPackets.push_back(std::move(c.outgoing));
    c.outgoing.clear();
  }
  c.outgoing.insert(c.outgoing.end(), data, data + size);
}

void ReliableOutbox::SendEntry(ServerConnection& c, const Entry& e) {
  if (c.replay.active) {
    // Behind a replay still on its way: kept until it is through.
    auto hold = [&c](std::vector<uint8_t> packet) {
      c.heldBytes += packet.size();
      c.held.push_back(std::move(packet));
    };
    if (e.sole != kNone) {
      const Shared& s = shared_[e.sole];
      hold(std::vector<uint8_t>(sharedBytes_.begin() + static_cast<std::ptrdiff_t>(s.offset),
                                sharedBytes_.begin() + static_cast<std::ptrdiff_t>(s.offset + s.size)));
    }
    for (auto& packet : c.readyPackets) hold(std::move(packet));
    c.readyPackets.clear();
    if (!c.outgoing.empty()) hold(std::move(c.outgoing));
    c.outgoing.clear();
    return;
  }
  if (e.sole != kNone) {
    Shared& s = shared_[e.sole];
    if (!s.packet) s.packet = enet_packet_create(sharedBytes_.data() + s.offset, s.size, ENET_PACKET_FLAG_RELIABLE);
    // A refused send leaves the reference count alone; EndRound frees a packet nobody took.
    if (s.packet) c.stream.Send(c.peer, protocol::kReliableChannel, s.packet);
    return;
  }
  for (const auto& packet : c.readyPackets) SendCopy(c, packet);
  c.readyPackets.clear();
  if (!c.outgoing.empty()) SendCopy(c, c.outgoing);
  // Cleared, not moved from: the buffer is reused next round.
  c.outgoing.clear();
}

void ReliableOutbox::EndRound() {
  for (Shared& s : shared_) {
    // A packet that no peer took (each one went away) is still ours.
    if (s.packet && s.packet->referenceCount == 0) enet_packet_destroy(s.packet);
  }
  shared_.clear();
  sharedBytes_.clear();
  entries_.clear();
  entryIndex_.clear();
  sentUpTo_ = 0;
}
