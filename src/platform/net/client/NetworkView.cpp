/*
 * Binds a game object's components to the network service: handlers are stored under the
 * catalogue's method index, and Dispatch runs those whose index matches an incoming call. Calling
 * and registering both look the service up each time and return false with a logged error when
 * there is none.
 */
#include "platform/net/client/NetworkView.h"

#include "platform/log/Log.h"
#include "platform/net/client/NetworkService.h"

void NetworkView::Awake() {
  if (NetworkService* service = NetworkService::Find()) service->RegisterSceneView(this);
}

bool NetworkView::Call(std::string_view method, CallTarget target, std::vector<NetValue> args) {
  NetworkService* service = NetworkService::Find();
  if (!service) {
    Log::Error("remote call '" + std::string(method) + "' made without a network service");
    return false;
  }
  return service->Call(*this, method, target, std::move(args));
}

bool NetworkView::Register(std::string_view method, Component* owner, const std::vector<NetType>& types,
                           std::function<void(const std::vector<NetValue>&)> invoke) {
  NetworkService* service = NetworkService::Find();
  if (!service) {
    Log::Error("handler for '" + std::string(method) + "' registered without a network service");
    return false;
  }
  const MessageCatalogue& catalogue = service->catalogue();
  int index = catalogue.FindMethod(method);
  if (index < 0) {
    Log::Error("'" + std::string(method) + "' is not a remote method; its handler is not registered");
    return false;
  }
  const MethodSpec& entry = catalogue.methods[index];
  bool fits = types.size() == entry.arguments.size();
  // A count mismatch leaves fits false before the loop starts, so entry.arguments[i] is never read
  // past its end.
  for (size_t i = 0; fits && i < types.size(); ++i) fits = types[i] == entry.arguments[i].type;
  if (!fits) {
    Log::Error("the handler for '" + entry.name + "' does not take the catalogue's argument types");
    return false;
  }
  // A further handler for the same method is added, not swapped in; they run in registration
  // order.
  handlers_.push_back({index, Ref<Component>(owner), std::move(invoke)});
  return true;
}

void NetworkView::Dispatch(int method, const std::vector<NetValue>& args) {
  // A handler may register more handlers or destroy this object: run a frozen list.
  std::vector<Handler> handlers = handlers_;
  for (const Handler& h : handlers) {
    if (h.method != method) continue;
    Component* owner = h.owner.get();
    // Checked just before each call, since an earlier handler may have removed this owner, whose
    // raw pointer invoke may hold.
    if (!owner || owner->removing()) continue;
    h.invoke(args);
  }
}
