#pragma once

#include <cstdint>
#include <string>

#include "platform/net/client/LinkConditions.h"
#include "platform/net/wire/Protocol.h"

// Where and as what the game connects.
struct NetworkSettings {
  // "HOST:PORT" of a room server. Empty: the embedded default, which connects to the
  // loopback address on `defaultPort` and hosts a server there when none is running.
  std::string server;
  uint16_t defaultPort = protocol::kDefaultPort;
  // What the client says it is; an embedded server serves the same.
  std::string appId;
  std::string appVersion;
  // Connect does nothing: for runs that must not touch the network (a headless run with no
  // server named would otherwise host or join the embedded server of another copy).
  bool offline = false;
  // Delay, jitter and loss put on this client's traffic on purpose (none by default).
  LinkConditions link;
};
