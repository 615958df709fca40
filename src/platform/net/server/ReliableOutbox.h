#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct _ENetPacket;
struct ServerConnection;

// The reliable messages of one server round, gathered per connection and handed to ENet as
// one packet per connection (split before protocol::kMaxPacketBytes) when the round sends.
//
// Most of a room's traffic is one message going unchanged to every other player. Such a
// message is added once as shared; a connection whose round holds nothing but that message
// gets the very same ENet packet as the others (ENet counts its references), so the bytes
// are neither copied nor allocated per recipient. The bytes each peer receives are the same
// as if every connection had its own packet.
class ReliableOutbox {
 public:
  using Handle = uint32_t;

  ReliableOutbox() = default;
  ~ReliableOutbox();
  ReliableOutbox(const ReliableOutbox&) = delete;
  ReliableOutbox& operator=(const ReliableOutbox&) = delete;

  // Keeps a copy of `bytes` for this round, to be queued to several connections.
  Handle Share(const std::vector<uint8_t>& bytes);
  // Both return the end of the connection's place in the round: sending up to it sends what
  // was queued.
  size_t Queue(ServerConnection& c, Handle shared);
  size_t Queue(ServerConnection& c, const uint8_t* data, size_t size);
  bool empty() const { return entries_.empty(); }
  // Where the round ends: SendUpTo(end()) sends all of it.
  size_t end() const { return entries_.size(); }

  // Hands the packets of the connections placed before `end` (in the order they got their
  // first message) to ENet on the reliable channel, those not sent yet. `find` maps a
  // connection id to the connection, or null once it has gone.
  template <class Find>
  void SendUpTo(size_t end, Find&& find) {
    for (; sentUpTo_ < end && sentUpTo_ < entries_.size(); ++sentUpTo_) {
      Entry& e = entries_[sentUpTo_];
      if (ServerConnection* c = e.connection ? find(e.connection) : nullptr) SendEntry(*c, e);
      e = Entry{};
    }
  }
  // Sends the rest of the round and starts a new one.
  template <class Find>
  void Send(Find&& find) {
    SendUpTo(entries_.size(), find);
    EndRound();
  }
  // Sends what is queued for `c` at once (before a disconnection) and takes it out of the round.
  void SendNow(ServerConnection& c);
  // Forgets what is queued for `c`.
  void Drop(ServerConnection& c);

 private:
  static constexpr Handle kNone = UINT32_MAX;
  struct Shared {
    size_t offset = 0;
    size_t size = 0;
    _ENetPacket* packet = nullptr;  // made when a connection first sends it alone
  };
  struct Entry {
    uint32_t connection = 0;  // 0 once sent or dropped
    Handle sole = kNone;      // the round holds only this shared message, not yet copied
  };

  size_t EntryOf(ServerConnection& c);
  Entry* Find(const ServerConnection& c);
  // Copies a sole shared message into the connection's own bytes, before more are added.
  void Unshare(ServerConnection& c, Entry& e);
  static void Append(ServerConnection& c, const uint8_t* data, size_t size);
  void SendEntry(ServerConnection& c, const Entry& e);
  // Forgets the round and frees the shared packets no peer took.
  void EndRound();

  std::vector<uint8_t> sharedBytes_;
  std::vector<Shared> shared_;
  std::vector<Entry> entries_;  // in the order connections got their first message
  std::unordered_map<uint32_t, size_t> entryIndex_;
  size_t sentUpTo_ = 0;
};
