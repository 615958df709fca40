#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/net/wire/MessageCatalogue.h"
#include "platform/net/wire/NetValue.h"

class NetworkService;

// The network identity of an object: a view number that is the same on every device, and
// the room player who owns the object. Remote calls address a view by number and run the
// handlers that components of the object registered for the method's name.
//
// A scene object with a fixed number sets viewNumber in content and keeps owner 0. For an
// object created over the network the service sets number, owner and nickname before Awake.
class NetworkView : public Component {
 public:
  int32_t viewNumber = 0;
  int32_t ownerNumber = 0;  // room player number of the owner; 0: the scene's
  std::string ownerNickname;
  // The owner is one of the room's bots, flown by the master client (whose copy is then
  // the owned one).
  bool ownerIsBot = false;

  // Whether the local player owns this copy.
  bool isMine() const { return mine_; }
  bool isSceneView() const { return ownerNumber == 0; }

  // Calls `method` with these arguments on every copy of this object: on this one at once,
  // inside the call, then on the others. The arguments must be the catalogue's types
  // (int32_t, float, bool, std::string or const char*, glm::vec3).
  template <class... A>
  bool RPC(std::string_view method, CallTarget target, A&&... args) {
    return Call(method, target, std::vector<NetValue>{ToNetValue(std::forward<A>(args))...});
  }
  bool Call(std::string_view method, CallTarget target, std::vector<NetValue> args);

  // Makes `handler` of `component` (a component of this object) the receiver of `method`.
  // Its parameter types must match the catalogue's argument types; otherwise it is refused
  // with a logged error.
  template <class C, class... A>
  bool On(std::string_view method, C* component, void (C::*handler)(A...)) {
    std::vector<NetType> types{NetTypeOf<std::decay_t<A>>::value...};
    return Register(method, component, types, [component, handler](const std::vector<NetValue>& args) {
      Invoke(component, handler, args, std::index_sequence_for<A...>{});
    });
  }
  // The same for a plain function of the arguments (tests, small glue).
  bool On(std::string_view method, Component* owner, std::vector<NetType> types,
          std::function<void(const std::vector<NetValue>&)> handler) {
    return Register(method, owner, std::move(types), std::move(handler));
  }

  void Awake() override;

 private:
  friend class NetworkService;

  struct Handler {
    int method = -1;
    Ref<Component> owner;
    std::function<void(const std::vector<NetValue>&)> invoke;
  };

  static NetValue ToNetValue(int32_t v) { return v; }
  static NetValue ToNetValue(float v) { return v; }
  static NetValue ToNetValue(bool v) { return v; }
  static NetValue ToNetValue(const char* v) { return std::string(v); }
  static NetValue ToNetValue(std::string v) { return v; }
  static NetValue ToNetValue(glm::vec3 v) { return v; }

  template <class C, class... A, size_t... I>
  static void Invoke(C* component, void (C::*handler)(A...), const std::vector<NetValue>& args,
                     std::index_sequence<I...>) {
    (component->*handler)(std::get<std::decay_t<A>>(args[I])...);
  }

  bool Register(std::string_view method, Component* owner, const std::vector<NetType>& types,
                std::function<void(const std::vector<NetValue>&)> invoke);
  // Runs the handlers of a call that passed the catalogue's checks.
  void Dispatch(int method, const std::vector<NetValue>& args);

  bool mine_ = false;
  std::vector<Handler> handlers_;
};
