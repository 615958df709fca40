/*
 * Keeps a room's seats, its master client, the owners of its networked views, a numbered buffer of
 * encoded creations and calls, and the positions waiting to go out. An object's first view number
 * ties these together: its views point back to it, and its creation is buffered in the group of
 * that number. Entries get rising sequence numbers in Buffer and leave through Forget, which both
 * keep the indexes by call, group and slot in step with buffer_. That order lets NextBuffered walk
 * forward while entries come and go.
 */
#include "platform/net/server/Room.h"

#include <algorithm>

#include "platform/net/server/SeatToken.h"
#include "platform/net/wire/Protocol.h"

Room::Room(std::string name, bool visible, bool open, int maxPlayers)
    : name_(std::move(name)), visible_(visible), open_(open), maxPlayers_(maxPlayers) {}

// Seats held for away players still count against the limit, since only RemovePlayer lowers
// humans_.
bool Room::CanJoin() const { return open_ && humans_ < maxPlayers_ && HasNumberLeft(); }

// The Add methods do not test this themselves, so it has to be checked before a seat is added.
bool Room::HasNumberLeft() const { return nextNumber_ <= protocol::kMaxPlayerNumber; }

// The reference points into players_, so the next seat added or removed may leave it dangling.
Room::Player& Room::AddPlayer(uint32_t connection, std::string nickname, int32_t score) {
  Player p{nextNumber_++, connection, std::move(nickname), score};
  // Also true when only bots were left: the next person to join then takes the role.
  if (master_ == 0) master_ = p.number;
  ++humans_;
  players_.push_back(std::move(p));
  return players_.back();
}

const Room::Player& Room::AddBot(std::string nickname, double messagesPerSecond, double creationsPerSecond,
                                 double creationBurst) {
  Player p{nextNumber_++, 0, std::move(nickname), 0};
  p.bot = true;
  p.messages = RateLimiter(messagesPerSecond, messagesPerSecond * 2.0);
  p.creations = RateLimiter(creationsPerSecond, creationBurst);
  players_.push_back(std::move(p));
  return players_.back();
}

int32_t Room::NewestBot() const {
  // Seats are appended with rising numbers, so the first bot met from the back is the newest.
  for (auto it = players_.rbegin(); it != players_.rend(); ++it) {
    if (it->bot) return it->number;
  }
  return 0;
}

bool Room::IsBot(int32_t number) const {
  for (const Player& p : players_) {
    if (p.number == number) return p.bot;
  }
  return false;
}

bool Room::ActsFor(int32_t sender, int32_t owner) const {
  return owner == sender || (sender == master_ && IsBot(owner));
}

std::vector<int32_t> Room::RemovePlayer(int32_t number, bool& masterChanged) {
  masterChanged = false;
  std::erase_if(players_, [&](const Player& p) {
    if (p.number != number) return false;
    if (!p.bot) --humans_;
    return true;
  });
  if (master_ == number) {
    // The next master is the first person present: a bot has no device, and a seat held for a
    // dropped player has nobody there to run the room (unless everybody is away).
    master_ = 0;
    for (const Player& p : players_) {
      if (p.bot) continue;
      if (!p.away) {
        master_ = p.number;
        break;
      }
      if (master_ == 0) master_ = p.number;
    }
    // With no person left the master stays 0 and this reports no change.
    masterChanged = master_ != 0;
  }
  // RemoveObject erases from objects_, so the roots are gathered first and removed after the loop.
  // GiveObject leaves the map's structure alone and can run inside it.
  std::vector<int32_t> roots;
  for (auto& [root, object] : objects_) {
    if (object.owner != number) continue;
    if (object.passesToMaster && master_ != 0) GiveObject(object, master_);
    else roots.push_back(root);
  }
  // The map has no fixed order; sorting makes the returned list repeatable.
  std::sort(roots.begin(), roots.end());
  for (int32_t root : roots) RemoveObject(root);
  return roots;
}

Room::Player* Room::FindByToken(const std::string& token) {
  Player* found = nullptr;
  for (Player& p : players_) {
    // The comparison stands before the test of `found`, so that a match does not cut the later
    // ones short.
    if (SeatToken::Same(p.token, token) && !found) found = &p;
  }
  return found;
}

bool Room::SetAway(int32_t number, bool away) {
  Player* player = FindPlayer(number);
  if (!player) return false;
  player->away = away;
  Player* current = FindPlayer(master_);
  int32_t next = 0;
  if (away && master_ == number) {
    // If nobody is present, `next` stays 0 and the away player keeps the role until someone
    // returns.
    for (const Player& p : players_) {
      if (!p.away && !p.bot) {
        next = p.number;
        break;
      }
    }
  } else if (!away && current && current->away) {
    // With 1 and 2 both away and 1 master, 2 coming back takes the role. If 1 comes back first,
    // its own flag is already cleared above, so nothing changes.
    next = number;
  }
  if (next == 0) return false;
  master_ = next;
  // The room's pickups follow the role: the one running the room referees them.
  for (auto& [root, object] : objects_) {
    if (object.passesToMaster && object.owner != master_) GiveObject(object, master_);
  }
  return true;
}

void Room::GiveObject(Object& object, int32_t owner) {
  // The old owner's count has to drop before object.owner is overwritten; a count that reaches
  // zero loses its entry.
  if (auto owned = objectsByOwner_.find(object.owner); owned != objectsByOwner_.end() && --owned->second <= 0)
    objectsByOwner_.erase(owned);
  ++objectsByOwner_[owner];
  object.owner = owner;
  for (int i = 0; i < object.count; ++i) views_[object.firstView + i].owner = owner;
}

Room::Player* Room::FindPlayer(int32_t number) {
  for (Player& p : players_) {
    if (p.number == number) return &p;
  }
  return nullptr;
}

std::vector<wire::PlayerInfo> Room::PlayerInfos() const {
  std::vector<wire::PlayerInfo> out;
  for (const Player& p : players_) out.push_back({p.number, p.nickname, p.score, p.bot});
  return out;
}

const Room::View* Room::FindView(int32_t view) const {
  auto it = views_.find(view);
  return it == views_.end() ? nullptr : &it->second;
}

bool Room::ViewsFree(int32_t first, int count) const {
  for (int i = 0; i < count; ++i) {
    if (views_.count(first + i)) return false;
  }
  return true;
}

void Room::AddObject(int32_t owner, int32_t firstView, int count, std::vector<uint8_t> creation,
                     bool passesToMaster) {
  // The views must be free, as ViewsFree tells, or existing records are overwritten. An object
  // with first view 1001 and count 3 takes 1001 to 1003, all with root 1001.
  objects_[firstView] = Object{owner, firstView, count, passesToMaster};
  ++objectsByOwner_[owner];
  for (int i = 0; i < count; ++i) views_[firstView + i] = View{owner, firstView};
  Buffer(Entry{firstView, true, std::move(creation)});
}

int Room::ObjectsOf(int32_t owner) const {
  auto it = objectsByOwner_.find(owner);
  return it == objectsByOwner_.end() ? 0 : it->second;
}

void Room::RemoveObject(int32_t root) {
  auto object = objects_.find(root);
  if (object == objects_.end()) return;
  for (int i = 0; i < object->second.count; ++i) {
    views_.erase(root + i);
    positions_.erase(root + i);
  }
  if (auto owned = objectsByOwner_.find(object->second.owner); owned != objectsByOwner_.end() && --owned->second <= 0)
    objectsByOwner_.erase(owned);
  objects_.erase(object);
  auto group = byGroup_.find(root);
  if (group == byGroup_.end()) return;
  // Forget erases from the group's set, so the set is moved out before it is walked.
  std::set<uint64_t> sequences = std::move(group->second);
  byGroup_.erase(group);
  for (uint64_t sequence : sequences) Forget(sequence);
}

bool Room::BufferCall(int32_t group, std::vector<uint8_t> call, int maxCalls) {
  return BufferCall(group, std::move(call), maxCalls, CallSlot{});
}

bool Room::BufferCall(int32_t group, std::vector<uint8_t> call, int maxCalls, const CallSlot& slot) {
  // Makes room for the new call: with keep 2 and calls 5 and 9 in the slot, 5 goes and the new one
  // joins 9. A slot with keep 0 is never indexed, so the loop does not run for it.
  for (auto members = bySlot_.find(slot); members != bySlot_.end() && members->second.size() >= slot.keep;) {
    bool emptied = members->second.size() == 1;
    Forget(*members->second.begin());
    // Forgetting the last member erases the slot's set, and `members` may not be read again.
    if (emptied) break;
  }
  bool evicted = false;
  // Checked after the slot's own replacement, which may already have freed a place. Creations do
  // not count towards the cap and are not evicted by it.
  if (!calls_.empty() && static_cast<int>(calls_.size()) >= maxCalls) {
    Forget(*calls_.begin());
    evicted = true;
  }
  Buffer(Entry{group, false, std::move(call), slot});
  return evicted;
}

void Room::Buffer(Entry entry) {
  uint64_t sequence = nextSequence_++;
  bufferedBytes_ += entry.bytes.size();
  byGroup_[entry.group].insert(sequence);
  if (!entry.creation) calls_.insert(sequence);
  if (entry.slot.keep > 0) bySlot_[entry.slot].insert(sequence);
  // Last, because it moves the entry that the lines above still read.
  buffer_.emplace(sequence, std::move(entry));
}

void Room::Forget(uint64_t sequence) {
  auto it = buffer_.find(sequence);
  if (it == buffer_.end()) return;
  const Entry& entry = it->second;
  bufferedBytes_ -= entry.bytes.size();
  if (!entry.creation) calls_.erase(sequence);
  if (auto members = byGroup_.find(entry.group); members != byGroup_.end()) {
    members->second.erase(sequence);
    if (members->second.empty()) byGroup_.erase(members);
  }
  if (entry.slot.keep > 0) {
    if (auto members = bySlot_.find(entry.slot); members != bySlot_.end()) {
      members->second.erase(sequence);
      if (members->second.empty()) bySlot_.erase(members);
    }
  }
  // Last, because `entry` refers into this node.
  buffer_.erase(it);
}

const std::vector<uint8_t>* Room::NextBuffered(uint64_t cursor, uint64_t end, uint64_t& sequence) const {
  // Finds the next survivor across gaps: with 3, 7 and 9 buffered, cursor 4 and end 9 give 7, then
  // cursor 8 gives null. The pointer holds until that entry is forgotten.
  auto it = buffer_.lower_bound(cursor);
  if (it == buffer_.end() || it->first >= end) return nullptr;
  sequence = it->first;
  return &it->second.bytes;
}

void Room::QueuePosition(int32_t owner, const wire::PositionEntry& entry, double receivedAt) {
  auto [it, inserted] = positions_.try_emplace(entry.view, PendingPosition{owner, entry, receivedAt});
  if (inserted) return;
  PendingPosition& pending = it->second;
  bool hadVelocity = pending.entry.hasVelocity;
  glm::vec2 velocity = pending.entry.velocity;
  pending.entry = entry;
  pending.receivedAt = receivedAt;
  // A velocity queued earlier in the tick survives a newer entry without one, while the rest of
  // the entry and its receipt time are the newer ones.
  if (!entry.hasVelocity && hadVelocity) {
    pending.entry.hasVelocity = true;
    pending.entry.velocity = velocity;
  }
}

void Room::TakePositions(std::vector<PendingPosition>& out) {
  out.clear();
  for (auto& [view, pending] : positions_) out.push_back(std::move(pending));
  positions_.clear();
  // Views in number order keep a player's objects together and the output repeatable.
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.entry.view < b.entry.view; });
}
