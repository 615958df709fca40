#pragma once

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/net/server/ServerConfig.h"

// The command line of skyfray-server.
struct ServerCommandLine {
  ServerConfig config;
  Log::Level logLevel = Log::Level::Info;
  bool showHelp = false;
  std::string error;  // non-empty when the command line is refused

  static ServerCommandLine Parse(const std::vector<std::string>& args);
  static std::string Help();
};
