#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// A list of listeners that a widget calls when something happens to it (a click, a new
// value). Content binds controls to game operations here instead of in the widget.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back({std::move(listener), {}, false}); }
  // A listener that belongs to `owner`: skipped once the owner is gone, so a lambda holding
  // the owner's `this` never runs on a removed component.
  void AddListener(Component* owner, Listener listener) {
    listeners_.push_back({std::move(listener), Ref<Component>(owner), true});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  // Calls every listener in the order they were added. A copy is walked, so listeners may
  // add or remove listeners (or invoke the event again) while it runs.
  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot) {
      if (e.owned && !e.owner) continue;
      if (e.call) e.call(args...);
    }
  }

 private:
  struct Entry {
    Listener call;
    Ref<Component> owner;
    bool owned = false;
  };
  std::vector<Entry> listeners_;
};
