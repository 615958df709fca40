#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Ref.h"

class Collider2D;

// Which pairs of colliders are in contact, and the trigger moments owed to them; the order
// of delivery is the one PhysicsSystem.h documents. Everything here works on plain vectors
// that keep their storage, so a steady stream of contacts allocates nothing. The pairs are
// kept unordered, found through an open-addressing index on their key, since a busy world
// begins and ends pairs every step; events are sorted by key before they are told.
//
// A pair is entered once its enter has been told, and only an entered pair is ever told
// that it exited. A pair Box2D has not reported (found by a sweep, or one whose fixture was
// rebuilt) is unconfirmed: if Box2D does not report it touching by a given step, it exits.
class TriggerDispatcher {
 public:
  TriggerDispatcher();

  // Box2D began or ended a contact in the step just taken.
  void OnBegin(Collider2D* x, Collider2D* y);
  void OnEnd(Collider2D* x, Collider2D* y);
  // A sweep found x meeting y during the step just taken.
  void OnSwept(Collider2D* x, Collider2D* y, uint64_t confirmBy);
  // c's fixture was rebuilt, so Box2D forgot its contacts.
  void Unconfirm(const Collider2D* c, uint64_t confirmBy);
  void ExpireUnconfirmed(uint64_t step);
  // c left the world: its pairs end, and their exits are owed.
  void EndContactsOf(const Collider2D* c);

  bool InContact(const Collider2D* x, const Collider2D* y) const;
  size_t contactCount() const { return pairs_.size(); }

  // Orders the step's events and delivers them.
  void DeliverStep();
  // Delivers what is owed. Inside a delivery this returns at once: the running one picks
  // up what was added.
  void Deliver();

 private:
  struct Key {
    uint64_t a = 0;  // the older collider's join order
    uint64_t b = 0;
    auto operator<=>(const Key&) const = default;
  };
  struct Pair {
    Key key;
    Collider2D* a = nullptr;  // older
    Collider2D* b = nullptr;
    uint64_t confirmBy = 0;
    bool entered = false;
    bool touching = false;  // Box2D holds a touching contact for it
    bool unconfirmed = false;
  };
  enum class Kind : uint8_t { Exit, Enter };  // exits of a step go first
  struct Event {
    Kind kind = Kind::Enter;
    Key key;
    Ref<Collider2D> a, b;
  };

  static constexpr size_t kNone = static_cast<size_t>(-1);

  static Key KeyOf(const Collider2D* x, const Collider2D* y);
  size_t Home(Key key) const;
  // The index_ entry of the pair with this key, or kNone.
  size_t SlotOf(Key key) const;
  Pair* Find(Key key);
  void Insert(Collider2D* x, Collider2D* y, bool touching, uint64_t confirmBy);
  // Removes pairs_[i]; the last pair takes its place.
  void Remove(size_t i);
  void IndexPair(size_t i);
  void Reindex(size_t slots);
  void DeliverEnter(const Event& e);
  void DeliverExit(const Event& e);
  static Event ExitOf(const Pair& p) { return {Kind::Exit, p.key, p.a, p.b}; }

  std::vector<Pair> pairs_;
  // A power of two of entries, at most half full; each is 0 (free) or 1 + a pairs_ index.
  std::vector<uint32_t> index_;
  std::vector<Event> stepEvents_;
  std::vector<Event> pending_;
  size_t unconfirmed_ = 0;
  bool delivering_ = false;
};
