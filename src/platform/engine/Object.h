#pragma once

#include <cstdint>

// Identity of an engine object as a small value: a slot index and the generation the slot
// had when the object took it. A removed object's slot moves to the next generation, so old
// ids stop matching instead of pointing at whatever reuses the slot.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
};

// Base of everything a weak handle may point at: game objects, transforms and components.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId objectId() const { return id_; }

  // The live object with this id, or null once it has been removed.
  static Object* Lookup(ObjectId id);
  static uint32_t LiveCount();

 private:
  ObjectId id_;
};
