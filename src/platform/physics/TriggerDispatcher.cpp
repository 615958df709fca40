/*
 * Keeps the set of touching pairs and turns changes to it into enter and exit calls on components.
 * Begins, ends, sweeps and expiries edit the pairs and queue events for the step; DeliverStep
 * sorts these behind whatever is already owed and has Deliver tell them in turn. EndContactsOf
 * skips the step queue and only records exits, so a Deliver must follow for them to be heard. An
 * event is checked again when its turn comes, because earlier moments may have ended its pair or
 * removed a collider.
 */
#include "platform/physics/TriggerDispatcher.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/MomentCall.h"
#include "platform/physics/Collider2D.h"

namespace {

enum class Moment { Enter, Exit };

// Every component of self's object that may hear moments now, in the order they were
// added. Components added meanwhile have not started and are passed over; the list is
// read by index because such an addition may move it.
void Tell(const Collider2D& self, Collider2D& other, Moment moment) {
  const auto& components = self.gameObject()->components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->ReceivesMoments()) continue;
    if (moment == Moment::Enter) {
      CallMoment(*c, "OnTriggerEnter2D", [c, &other] { c->OnTriggerEnter2D(other); });
    } else {
      CallMoment(*c, "OnTriggerExit2D", [c, &other] { c->OnTriggerExit2D(other); });
    }
  }
}

bool InWorld(const Collider2D* c) { return c->simulated() && c->isActiveAndEnabled(); }

}  // namespace

// Room for a busy scene from the start, so that its first crowded moments do not allocate.
TriggerDispatcher::TriggerDispatcher() {
  pairs_.reserve(512);
  // The size must be a power of two for the masks to work. 1024 entries hold the 512 reserved
  // pairs at exactly half full, so no reindexing happens before the 513th.
  index_.assign(1024, 0);
  stepEvents_.reserve(256);
  pending_.reserve(256);
}

TriggerDispatcher::Key TriggerDispatcher::KeyOf(const Collider2D* x, const Collider2D* y) {
  uint64_t ox = x->joinOrder(), oy = y->joinOrder();
  // Both argument orders give the same key: join orders 7 and 3 become {3, 7} either way.
  return ox < oy ? Key{ox, oy} : Key{oy, ox};
}

size_t TriggerDispatcher::Home(Key key) const {
  uint64_t h = key.a * 0x9E3779B97F4A7C15ull ^ key.b * 0xC2B2AE3D27D4EB4Full;
  // The mask keeps only low bits, so the high ones are folded into them first.
  return static_cast<size_t>(h ^ (h >> 29)) & (index_.size() - 1);
}

size_t TriggerDispatcher::SlotOf(Key key) const {
  if (index_.empty()) return kNone;
  const size_t mask = index_.size() - 1;
  // Ends because the index is at most half full, so a free entry is always met. The mask wraps the
  // probe from the last entry to the first.
  for (size_t s = Home(key);; s = (s + 1) & mask) {
    uint32_t entry = index_[s];
    if (entry == 0) return kNone;
    if (pairs_[entry - 1].key == key) return s;
  }
}

TriggerDispatcher::Pair* TriggerDispatcher::Find(Key key) {
  size_t s = SlotOf(key);
  return s == kNone ? nullptr : &pairs_[index_[s] - 1];
}

bool TriggerDispatcher::InContact(const Collider2D* x, const Collider2D* y) const {
  return SlotOf(KeyOf(x, y)) != kNone;
}

void TriggerDispatcher::IndexPair(size_t i) {
  const size_t mask = index_.size() - 1;
  size_t s = Home(pairs_[i].key);
  while (index_[s] != 0) s = (s + 1) & mask;
  index_[s] = static_cast<uint32_t>(i + 1);
}

void TriggerDispatcher::Reindex(size_t slots) {
  index_.assign(slots, 0);
  for (size_t i = 0; i < pairs_.size(); ++i) IndexPair(i);
}

void TriggerDispatcher::Insert(Collider2D* x, Collider2D* y, bool touching, uint64_t confirmBy) {
  Pair p;
  p.key = KeyOf(x, y);
  p.a = x->joinOrder() < y->joinOrder() ? x : y;
  p.b = p.a == x ? y : x;
  p.touching = touching;
  p.unconfirmed = !touching;
  p.confirmBy = confirmBy;
  if (p.unconfirmed) ++unconfirmed_;
  pairs_.push_back(p);
  // The pair is already in pairs_, so Reindex covers it and only the other branch indexes it
  // singly. With 1024 entries, the 513th pair doubles the index to 2048.
  if (pairs_.size() * 2 > index_.size()) {
    Reindex(std::max<size_t>(64, index_.size() * 2));
  } else {
    IndexPair(pairs_.size() - 1);
  }
  stepEvents_.push_back({Kind::Enter, p.key, p.a, p.b});
}

void TriggerDispatcher::Remove(size_t i) {
  // Linear probing without tombstones: the entries after the hole that may sit in it move up.
  const size_t mask = index_.size() - 1;
  size_t hole = SlotOf(pairs_[i].key);
  for (size_t next = (hole + 1) & mask; index_[next] != 0; next = (next + 1) & mask) {
    size_t home = Home(pairs_[index_[next] - 1].key);
    // An entry may move only if the hole lies between its home and its place, or lookups would
    // miss it. With the hole at 2, an entry at 3 whose home is 2 moves (1 >= 1); one whose home is
    // 3 stays (0 < 1).
    if (((next - home) & mask) >= ((next - hole) & mask)) {
      index_[hole] = index_[next];
      hole = next;
    }
  }
  index_[hole] = 0;
  size_t last = pairs_.size() - 1;
  if (i != last) {
    // The last pair's entry must be found before pop_back, while it still points at a live
    // element. Removing pair 1 of four moves pair 3 there, and its entry becomes 2.
    index_[SlotOf(pairs_[last].key)] = static_cast<uint32_t>(i + 1);
    pairs_[i] = pairs_[last];
  }
  pairs_.pop_back();
}

void TriggerDispatcher::OnBegin(Collider2D* x, Collider2D* y) {
  // A collider being destroyed still has its fixture until the end of the frame; it takes
  // no new contacts meanwhile.
  if (!x->isActiveAndEnabled() || !y->isActiveAndEnabled()) return;
  // A known pair is only confirmed, with no new event, so one found by a sweep or kept through a
  // fixture rebuild is not entered twice.
  if (Pair* p = Find(KeyOf(x, y))) {
    if (p->unconfirmed) --unconfirmed_;
    p->unconfirmed = false;
    p->touching = true;
    return;
  }
  Insert(x, y, true, 0);
}

void TriggerDispatcher::OnEnd(Collider2D* x, Collider2D* y) {
  size_t s = SlotOf(KeyOf(x, y));
  if (s == kNone) return;
  size_t i = index_[s] - 1;
  // A pair that ends before it was entered owes no exit; its queued enter stays behind and is
  // dropped by DeliverEnter, which no longer finds the pair.
  if (pairs_[i].entered) stepEvents_.push_back(ExitOf(pairs_[i]));
  if (pairs_[i].unconfirmed) --unconfirmed_;
  Remove(i);
}

void TriggerDispatcher::OnSwept(Collider2D* x, Collider2D* y, uint64_t confirmBy) {
  if (!x->isActiveAndEnabled() || !y->isActiveAndEnabled()) return;
  if (Find(KeyOf(x, y))) return;
  Insert(x, y, false, confirmBy);
}

void TriggerDispatcher::Unconfirm(const Collider2D* c, uint64_t confirmBy) {
  for (Pair& p : pairs_) {
    if (p.a != c && p.b != c) continue;
    // Counted only on the change, so unconfirmed_ matches the flags and ExpireUnconfirmed can
    // return early at zero. entered is kept: if Box2D reports the pair in time, nothing is told.
    if (!p.unconfirmed) ++unconfirmed_;
    p.unconfirmed = true;
    p.touching = false;
    p.confirmBy = confirmBy;
  }
}

void TriggerDispatcher::ExpireUnconfirmed(uint64_t step) {
  if (unconfirmed_ == 0) return;
  for (size_t i = 0; i < pairs_.size();) {
    const Pair& p = pairs_[i];
    // A pair with confirmBy 8 survives a call for step 7 and ends at 8. After a removal i stays
    // put, because the last pair now sits there.
    if (!p.unconfirmed || p.confirmBy > step) {
      ++i;
      continue;
    }
    if (p.entered) stepEvents_.push_back(ExitOf(p));
    --unconfirmed_;
    Remove(i);
  }
}

void TriggerDispatcher::EndContactsOf(const Collider2D* c) {
  // Inside a delivery pending_ is being walked by index, so only the exits added here are sorted.
  const size_t first = pending_.size();
  for (size_t i = 0; i < pairs_.size();) {
    const Pair& p = pairs_[i];
    if (p.a != c && p.b != c) {
      ++i;
      continue;
    }
    if (p.entered) pending_.push_back(ExitOf(p));
    if (p.unconfirmed) --unconfirmed_;
    Remove(i);
  }
  std::sort(pending_.begin() + static_cast<std::ptrdiff_t>(first), pending_.end(),
            [](const Event& x, const Event& y) { return x.key < y.key; });
}

void TriggerDispatcher::DeliverStep() {
  std::sort(stepEvents_.begin(), stepEvents_.end(), [](const Event& x, const Event& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    return x.key < y.key;
  });
  pending_.insert(pending_.end(), stepEvents_.begin(), stepEvents_.end());
  stepEvents_.clear();
  Deliver();
}

void TriggerDispatcher::Deliver() {
  if (delivering_) return;
  delivering_ = true;
  // The size is read again each turn, so exits added by a moment are told in this same loop.
  for (size_t i = 0; i < pending_.size(); ++i) {
    Event e = pending_[i];  // moments may add events and move the list
    if (e.kind == Kind::Enter) {
      DeliverEnter(e);
    } else {
      DeliverExit(e);
    }
  }
  pending_.clear();
  delivering_ = false;
}

void TriggerDispatcher::DeliverEnter(const Event& e) {
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  // A pair that began, ended and began again in one step has two enters queued; the first sets
  // entered and the second stops here.
  Pair* p = Find(e.key);
  // Ended before its turn came (a moment earlier in this delivery destroyed, deactivated
  // or disabled one side): the pair is never told of at all.
  if (!p || p->entered) return;
  if (!InWorld(a) || !InWorld(b)) return;
  // Set before telling, so that if a moment ends the pair, its exit is owed.
  p->entered = true;
  Tell(*a, *b, Moment::Enter);
  // The first side's moments may have destroyed either collider, so both references are read
  // again.
  a = e.a.get();
  b = e.b.get();
  if (a && b) Tell(*b, *a, Moment::Enter);
}

void TriggerDispatcher::DeliverExit(const Event& e) {
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  // The pair left pairs_ when this exit was queued, so there is nothing to look up. InWorld is not
  // asked either, since a collider leaving the world is itself a cause of exits; Tell passes over
  // components that may not hear.
  Tell(*a, *b, Moment::Exit);
  a = e.a.get();
  b = e.b.get();
  if (a && b) Tell(*b, *a, Moment::Exit);
}
