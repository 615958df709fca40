#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/server/RoomServer.h"

// A room server running on a thread of its own: the embedded server of the game, and the
// load benchmark's. Stops and joins when destroyed.
class ServerThread {
 public:
  ServerThread(const MessageCatalogue& catalogue, ServerConfig config);
  ~ServerThread();
  ServerThread(const ServerThread&) = delete;
  ServerThread& operator=(const ServerThread&) = delete;

  // Binds on the calling thread (so that a taken port is known at once), then runs.
  bool Start(std::string& error);
  void Stop();
  bool running() const { return thread_.joinable(); }
  uint16_t port() const { return server_.port(); }
  // From any thread: see RoomServer::RestartLatencies.
  void RestartLatencies() { server_.RestartLatencies(); }
  // CPU seconds the server's thread has used so far (0 when not running).
  double CpuSeconds() const;
  // Only while stopped: the server is not shared with its thread.
  const RoomServer& server() const { return server_; }

 private:
  RoomServer server_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
