#include "platform/net/server/Room.h"

#include <algorithm>

#include "platform/net/wire/Protocol.h"

Room::Room(std::string name, bool visible, bool open, int maxPlayers)
    : name_(std::move(name)), visible_(visible), open_(open), maxPlayers_(maxPlayers) {}

bool Room::CanJoin() const {
  return open_ && static_cast<int>(players_.size()) < maxPlayers_ && nextNumber_ <= protocol::kMaxPlayerNumber;
}

const Room::Player& Room::AddPlayer(uint32_t connection, std::string nickname, int32_t score) {
  Player p{nextNumber_++, connection, std::move(nickname), score};
  if (players_.empty()) master_ = p.number;
  players_.push_back(std::move(p));
  return players_.back();
}

std::vector<int32_t> Room::RemovePlayer(int32_t number, bool& masterChanged) {
  masterChanged = false;
  std::vector<int32_t> roots;
  for (const auto& [root, object] : objects_) {
    if (object.owner == number) roots.push_back(root);
  }
  std::sort(roots.begin(), roots.end());
  for (int32_t root : roots) RemoveObject(root);
  std::erase_if(players_, [&](const Player& p) { return p.number == number; });
  if (master_ == number) {
    master_ = players_.empty() ? 0 : players_.front().number;
    masterChanged = !players_.empty();
  }
  return roots;
}

Room::Player* Room::FindPlayer(int32_t number) {
  for (Player& p : players_) {
    if (p.number == number) return &p;
  }
  return nullptr;
}

std::vector<wire::PlayerInfo> Room::PlayerInfos() const {
  std::vector<wire::PlayerInfo> out;
  for (const Player& p : players_) out.push_back({p.number, p.nickname, p.score});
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

void Room::AddObject(int32_t owner, int32_t firstView, int count, std::vector<uint8_t> creation) {
  objects_[firstView] = Object{owner, firstView, count};
  for (int i = 0; i < count; ++i) views_[firstView + i] = View{owner, firstView};
  buffer_.push_back(Entry{firstView, true, std::move(creation)});
  Track(std::prev(buffer_.end()));
}

void Room::RemoveObject(int32_t root) {
  auto object = objects_.find(root);
  if (object == objects_.end()) return;
  for (int i = 0; i < object->second.count; ++i) {
    views_.erase(root + i);
    positions_.erase(root + i);
  }
  objects_.erase(object);
  auto group = byGroup_.find(root);
  if (group == byGroup_.end()) return;
  for (EntryList::iterator it : group->second) {
    if (!it->creation) --bufferedCalls_;
    buffer_.erase(it);
  }
  byGroup_.erase(group);
}

bool Room::BufferCall(int32_t group, std::vector<uint8_t> call, int maxCalls) {
  bool evicted = false;
  if (bufferedCalls_ >= maxCalls) {
    auto oldest = std::find_if(buffer_.begin(), buffer_.end(), [](const Entry& e) { return !e.creation; });
    if (oldest != buffer_.end()) {
      Untrack(oldest);
      buffer_.erase(oldest);
      --bufferedCalls_;
      evicted = true;
    }
  }
  buffer_.push_back(Entry{group, false, std::move(call)});
  Track(std::prev(buffer_.end()));
  ++bufferedCalls_;
  return evicted;
}

void Room::Track(EntryList::iterator it) { byGroup_[it->group].push_back(it); }

void Room::Untrack(EntryList::iterator it) {
  auto group = byGroup_.find(it->group);
  if (group == byGroup_.end()) return;
  std::erase(group->second, it);
  if (group->second.empty()) byGroup_.erase(group);
}

void Room::QueuePosition(int32_t owner, const wire::PositionEntry& entry, double receivedAt) {
  auto [it, inserted] = positions_.try_emplace(entry.view, PendingPosition{owner, entry, receivedAt});
  if (inserted) return;
  PendingPosition& pending = it->second;
  bool hadVelocity = pending.entry.hasVelocity;
  glm::vec2 velocity = pending.entry.velocity;
  pending.entry = entry;
  pending.receivedAt = receivedAt;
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
