#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/server/RateLimiter.h"
#include "platform/net/wire/WireMessages.h"

// One room of the server: its players and master client, the networked objects with their
// view numbers and owners, the buffer replayed to late joiners, and the positions waiting
// for the next position tick. Plain state; the server decides what to send.
class Room {
 public:
  struct Player {
    int32_t number = 0;
    uint32_t connection = 0;  // 0 for a bot: the master client speaks for it
    std::string nickname;
    int32_t score = 0;
    std::string token;  // takes the seat back after a drop (see SeatToken)
    bool away = false;  // its connection dropped; the seat is held for it
    bool bot = false;
    // A bot's own allowances, so that the master's traffic for it is held to what one
    // person's client may send. Unused for people, whose connection has its own.
    RateLimiter messages{0.0, 0.0};
    RateLimiter creations{0.0, 0.0};
  };
  struct View {
    int32_t owner = 0;
    int32_t root = 0;  // the first view of the object it belongs to
  };
  struct PendingPosition {
    int32_t owner = 0;
    wire::PositionEntry entry;
    double receivedAt = 0.0;
  };

  Room(std::string name, bool visible, bool open, int maxPlayers);

  const std::string& name() const { return name_; }
  bool visible() const { return visible_; }
  bool open() const { return open_; }
  int maxPlayers() const { return maxPlayers_; }
  // Nobody but bots (or nobody at all) is in it.
  bool empty() const { return humans_ == 0; }
  // Open, with a seat left that no person holds (a bot gives way), and a number to give.
  bool CanJoin() const;
  // A room player number is left to give (numbers are never given twice).
  bool HasNumberLeft() const;
  int humanCount() const { return humans_; }
  int botCount() const { return static_cast<int>(players_.size()) - humans_; }
  // The room holds bots up to this many players while people are in it (see BotSeats).
  int botFill = 0;
  std::string scene;
  // When the positions gathered since the last tick are due to go out; each room keeps its
  // own phase, so that the rooms' ticks do not all fall in one server round.
  double nextPositionTick = 0.0;

  // The first person becomes master client. Numbers start at 1 and are never given twice.
  Player& AddPlayer(uint32_t connection, std::string nickname, int32_t score);
  // A bot seat, with allowances of `messagesPerSecond` (burst twice that) and
  // `creationsPerSecond` (burst `creationBurst`). Bots are never master.
  const Player& AddBot(std::string nickname, double messagesPerSecond, double creationsPerSecond, double creationBurst);
  // The bot seated last, or 0.
  int32_t NewestBot() const;
  bool IsBot(int32_t number) const;
  // Whether `sender` may speak for the objects of `owner`: its own, and the bots' when it is
  // the master client.
  bool ActsFor(int32_t sender, int32_t owner) const;
  // Removes the player and everything it owns. Returns the first views of the objects that
  // went; `masterChanged` tells whether the master role moved (to the lowest number of a person
  // left). The master's objects that pass to the master (the room's pickups) go to the new one
  // instead, with their views and buffered creation, so that a hand-over loses none.
  std::vector<int32_t> RemovePlayer(int32_t number, bool& masterChanged);
  Player* FindPlayer(int32_t number);
  // The seat whose token this is, or null. Every seat is compared in full, found or not.
  Player* FindByToken(const std::string& token);
  // Marks a seat as held for a dropped player or as back. The master role never waits for
  // someone who is away: it moves at once to the lowest number present, and a player coming
  // back takes it only when everyone was away. Returns whether the master changed.
  bool SetAway(int32_t number, bool away);
  const std::vector<Player>& players() const { return players_; }
  int32_t master() const { return master_; }
  std::vector<wire::PlayerInfo> PlayerInfos() const;

  const View* FindView(int32_t view) const;
  bool ViewsFree(int32_t first, int count) const;
  // Records an object and keeps its creation (already encoded) in the buffer.
  // `passesToMaster`: the object belongs to whoever is master, not to its creator.
  void AddObject(int32_t owner, int32_t firstView, int count, std::vector<uint8_t> creation,
                 bool passesToMaster = false);
  int objectCount() const { return static_cast<int>(objects_.size()); }
  int ObjectsOf(int32_t owner) const;
  // Forgets the object with this first view: its views, buffered creation and calls, and
  // any position waiting to be sent.
  void RemoveObject(int32_t root);

  // The calls a buffered call replaces: those with the same view, method slot and argument
  // (all three as the room's catalogue decides), beyond the newest `keep` of them.
  struct CallSlot {
    int32_t view = 0;
    int32_t method = 0;
    int32_t argument = 0;
    size_t keep = 0;  // 0: every call is kept for as long as its object lives

    auto operator<=>(const CallSlot&) const = default;
  };
  // Keeps an encoded call for late joiners; `group` is the root of the addressed object (or
  // the scene view's own number). Older calls of its slot beyond its keep go. Returns whether
  // the room's cap made an older call of any slot go for it.
  // Every buffer operation is O(log n): a full buffer costs no more per call than an empty one.
  bool BufferCall(int32_t group, std::vector<uint8_t> call, int maxCalls, const CallSlot& slot);
  // A call kept for as long as its object lives.
  bool BufferCall(int32_t group, std::vector<uint8_t> call, int maxCalls);
  // Every buffered creation and call, in the order they were sent.
  template <class F>
  void ForEachBuffered(F&& visit) const {
    for (const auto& [sequence, e] : buffer_) visit(e.bytes);
  }
  size_t bufferedCount() const { return buffer_.size(); }
  size_t bufferedBytes() const { return bufferedBytes_; }
  // Entries are numbered in the order they were buffered. A replay reads the entries in
  // [cursor, end) one at a time, so that entries dropped meanwhile are skipped and those
  // buffered after the replay began (which went out live) are not sent twice.
  uint64_t bufferEnd() const { return nextSequence_; }
  // The first entry at or after `cursor` and before `end`, or null; `sequence` is its number.
  const std::vector<uint8_t>* NextBuffered(uint64_t cursor, uint64_t end, uint64_t& sequence) const;

  // The latest position of each view since the last tick; a newer one replaces an older one
  // but keeps its velocity if it brings none.
  void QueuePosition(int32_t owner, const wire::PositionEntry& entry, double receivedAt);
  // Moves them into `out` (emptied first) in view order and forgets them.
  void TakePositions(std::vector<PendingPosition>& out);

 private:
  struct Entry {
    int32_t group = 0;
    bool creation = false;
    std::vector<uint8_t> bytes;
    CallSlot slot;  // keep 0: in no slot
  };
  struct Object {
    int32_t owner = 0;
    int32_t firstView = 0;
    int count = 0;
    bool passesToMaster = false;
  };

  void Buffer(Entry entry);
  // Drops the entry from the buffer and every index of it.
  void Forget(uint64_t sequence);
  void GiveObject(Object& object, int32_t owner);

  std::string name_;
  bool visible_;
  bool open_;
  int maxPlayers_;
  std::vector<Player> players_;  // in number order
  int32_t master_ = 0;
  int32_t nextNumber_ = 1;
  int humans_ = 0;
  std::unordered_map<int32_t, View> views_;
  std::unordered_map<int32_t, Object> objects_;  // by first view
  std::unordered_map<int32_t, int> objectsByOwner_;
  std::map<uint64_t, Entry> buffer_;  // by sequence number
  uint64_t nextSequence_ = 1;
  size_t bufferedBytes_ = 0;
  std::set<uint64_t> calls_;  // the buffered calls' numbers: the oldest is the first to go
  std::unordered_map<int32_t, std::set<uint64_t>> byGroup_;
  std::map<CallSlot, std::set<uint64_t>> bySlot_;  // calls that replace older ones of their slot
  std::unordered_map<int32_t, PendingPosition> positions_;
};
