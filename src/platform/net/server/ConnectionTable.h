#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/net/server/ServerConnection.h"

// The server's connections by their id; the parts of the server share the one table.
using ConnectionTable = std::unordered_map<uint32_t, std::unique_ptr<ServerConnection>>;

inline ServerConnection* FindConnection(const ConnectionTable& connections, uint32_t id) {
  auto it = connections.find(id);
  return it == connections.end() ? nullptr : it->second.get();
}
