// skyfray-server: runs rooms of the online match until SIGINT or SIGTERM.
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "shared/Product.h"
#include "shared/RoomCatalogue.h"
#include "platform/log/Log.h"
#include "platform/net/server/RoomServer.h"
#include "server/ServerCommandLine.h"

namespace {

// Shared between the signal handler and server.Run, which receives it by reference.
std::atomic<bool> stopRequested{false};

// Only sets the flag, since little else may be done inside a signal handler; the summary is
// printed by main after Run returns.
extern "C" void OnSignal(int) { stopRequested.store(true); }

}  // namespace

// Exits with 2 for a refused command line, 1 when listening fails, and 0 after help or a normal
// stop.
int main(int argc, char** argv) {
  ServerCommandLine line = ServerCommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!line.error.empty()) {
    std::fprintf(stderr, "skyfray-server: %s\n", line.error.c_str());
    return 2;
  }
  if (line.showHelp) {
    std::fputs(ServerCommandLine::Help().c_str(), stdout);
    return 0;
  }
  Log::SetMinimumLevel(line.logLevel);
  line.config.appId = Product::kId;
  line.config.appVersion = Product::kVersion;

  RoomServer server(RoomCatalogue(), line.config);
  std::string error;
  if (!server.Listen(error)) {
    std::fprintf(stderr, "skyfray-server: %s\n", error.c_str());
    return 1;
  }
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // Prints server.port(), not the configured port, because --port 0 leaves the choice to the
  // system.
  std::printf("skyfray-server %s listening on %s:%u\n", SKYFRAY_VERSION, line.config.bindAddress.c_str(),
              static_cast<unsigned>(server.port()));
  // Stdout into a pipe or file is normally block-buffered, so without this the line could stay
  // unseen while Run is busy.
  std::fflush(stdout);

  server.Run(stopRequested);

  std::printf("skyfray-server stopped: %s\n", server.stats().Summary().c_str());
  return 0;
}
