#pragma once

#include <cassert>

#include "platform/engine/Object.h"

// A weak handle to an engine object. It reads as empty once the target has been removed,
// so "if (ref)" is always a safe test; keep these, never raw pointers, across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : id_(target ? static_cast<const Object*>(target)->objectId() : ObjectId{}) {}
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return static_cast<T*>(Object::Lookup(id_)); }
  T* operator->() const {
    T* target = get();
    assert(target && "dereferenced an empty Ref");
    return target;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { id_ = {}; }

 private:
  ObjectId id_;
};
