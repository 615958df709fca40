#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

struct _ENetPacket;
struct ServerConnection;

// The reliable messages of one server round, gathered per connection and handed to ENet as
// one packet per connection (split before protocol::kMaxPacketBytes) when the round sends.
// Connections are numbered in the order they got their first message of the round, and can
// be sent in slices of that order, so that what was handled first can leave first.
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
  // Both return the connection's number in this round.
  size_t Queue(ServerConnection& c, Handle shared);
  size_t Queue(ServerConnection& c, const uint8_t* data, size_t size);
  // Connections with something queued this round.
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  // Hands the packets of the connections numbered [from, to) to ENet on the reliable
  // channel. `find` maps a connection id to the connection, or null once it has gone.
  template <class Find>
  void Send(size_t from, size_t to, Find&& find) {
    for (size_t i = from; i < to && i < entries_.size(); ++i) {
      Entry& e = entries_[i];
      if (ServerConnection* c = e.connection ? find(e.connection) : nullptr) SendEntry(*c, e);
      e = Entry{};
    }
  }
  // Forgets the round, sent or not, and frees the shared packets no peer took.
  void EndRound();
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

  std::vector<uint8_t> sharedBytes_;
  std::vector<Shared> shared_;
  std::vector<Entry> entries_;  // in the order connections got their first message
  std::unordered_map<uint32_t, size_t> entryIndex_;
};
