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

TriggerDispatcher::Key TriggerDispatcher::KeyOf(const Collider2D* x, const Collider2D* y) {
  uint64_t ox = x->joinOrder(), oy = y->joinOrder();
  return ox < oy ? Key{ox, oy} : Key{oy, ox};
}

std::vector<TriggerDispatcher::Pair>::iterator TriggerDispatcher::Locate(Key key) {
  return std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, Key k) { return p.key < k; });
}

std::vector<TriggerDispatcher::Pair>::const_iterator TriggerDispatcher::Locate(Key key) const {
  return std::lower_bound(pairs_.begin(), pairs_.end(), key, [](const Pair& p, Key k) { return p.key < k; });
}

TriggerDispatcher::Pair* TriggerDispatcher::Find(Key key) {
  auto it = Locate(key);
  return it != pairs_.end() && it->key == key ? &*it : nullptr;
}

bool TriggerDispatcher::InContact(const Collider2D* x, const Collider2D* y) const {
  Key key = KeyOf(x, y);
  auto it = Locate(key);
  return it != pairs_.end() && it->key == key;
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
  pairs_.insert(Locate(p.key), p);
  stepEvents_.push_back({Kind::Enter, p.key, p.a, p.b});
}

void TriggerDispatcher::OnBegin(Collider2D* x, Collider2D* y) {
  // A collider being destroyed still has its fixture until the end of the frame; it takes
  // no new contacts meanwhile.
  if (!x->isActiveAndEnabled() || !y->isActiveAndEnabled()) return;
  if (Pair* p = Find(KeyOf(x, y))) {
    if (p->unconfirmed) --unconfirmed_;
    p->unconfirmed = false;
    p->touching = true;
    return;
  }
  Insert(x, y, true, 0);
}

void TriggerDispatcher::OnEnd(Collider2D* x, Collider2D* y) {
  auto it = Locate(KeyOf(x, y));
  if (it == pairs_.end() || it->key != KeyOf(x, y)) return;
  if (it->entered) stepEvents_.push_back(ExitOf(*it));
  if (it->unconfirmed) --unconfirmed_;
  pairs_.erase(it);
}

void TriggerDispatcher::OnSwept(Collider2D* x, Collider2D* y, uint64_t confirmBy) {
  if (!x->isActiveAndEnabled() || !y->isActiveAndEnabled()) return;
  if (Find(KeyOf(x, y))) return;
  Insert(x, y, false, confirmBy);
}

void TriggerDispatcher::Unconfirm(const Collider2D* c, uint64_t confirmBy) {
  for (Pair& p : pairs_) {
    if (p.a != c && p.b != c) continue;
    if (!p.unconfirmed) ++unconfirmed_;
    p.unconfirmed = true;
    p.touching = false;
    p.confirmBy = confirmBy;
  }
}

void TriggerDispatcher::ExpireUnconfirmed(uint64_t step) {
  if (unconfirmed_ == 0) return;
  std::erase_if(pairs_, [&](const Pair& p) {
    if (!p.unconfirmed || p.confirmBy > step) return false;
    if (p.entered) stepEvents_.push_back(ExitOf(p));
    --unconfirmed_;
    return true;
  });
}

void TriggerDispatcher::EndContactsOf(const Collider2D* c) {
  std::erase_if(pairs_, [&](const Pair& p) {
    if (p.a != c && p.b != c) return false;
    if (p.entered) pending_.push_back(ExitOf(p));
    if (p.unconfirmed) --unconfirmed_;
    return true;
  });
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
  Pair* p = Find(e.key);
  // Ended before its turn came (a moment earlier in this delivery destroyed, deactivated
  // or disabled one side): the pair is never told of at all.
  if (!p || p->entered) return;
  if (!InWorld(a) || !InWorld(b)) return;
  p->entered = true;
  Tell(*a, *b, Moment::Enter);
  a = e.a.get();
  b = e.b.get();
  if (a && b) Tell(*b, *a, Moment::Enter);
}

void TriggerDispatcher::DeliverExit(const Event& e) {
  Collider2D* a = e.a.get();
  Collider2D* b = e.b.get();
  if (!a || !b) return;
  Tell(*a, *b, Moment::Exit);
  a = e.a.get();
  b = e.b.get();
  if (a && b) Tell(*b, *a, Moment::Exit);
}
