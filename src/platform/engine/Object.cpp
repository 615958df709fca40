/*
 * Hands out object ids from one process-wide slot table and resolves them again. The constructor
 * takes the most recently freed slot or appends a new one, the destructor frees it, and Lookup
 * compares generations to reject outdated ids.
 */
#include "platform/engine/Object.h"

#include <vector>

namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slot 0 stays empty so that a default ObjectId never resolves.
struct Table {
  std::vector<Slot> slots = std::vector<Slot>(1);
  std::vector<uint32_t> freeSlots;
  uint32_t live = 0;
};

Table& table() {
  static Table t;
  return t;
}

}  // namespace

Object::Object() {
  Table& t = table();
  uint32_t index;
  if (!t.freeSlots.empty()) {
    index = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[index].object = this;
  id_ = ObjectId{index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  Table& t = table();
  Slot& slot = t.slots[id_.index];
  slot.object = nullptr;
  // An object in slot 3 with generation 1 leaves the slot at 2, so {3, 1} finds nothing even after
  // the slot is reused.
  ++slot.generation;
  t.freeSlots.push_back(id_.index);
  --t.live;
}

Object* Object::Lookup(ObjectId id) {
  const Table& t = table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

uint32_t Object::LiveCount() { return table().live; }
