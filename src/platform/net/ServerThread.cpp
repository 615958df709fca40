/*
 * Runs the server on its own thread; Listen is called on the caller's, so that Start can return
 * its error before any thread exists.
 */
#include "platform/net/ServerThread.h"

ServerThread::ServerThread(const MessageCatalogue& catalogue, ServerConfig config)
    : server_(catalogue, std::move(config)) {}

ServerThread::~ServerThread() { Stop(); }

bool ServerThread::Start(std::string& error) {
  if (thread_.joinable()) return true;
  if (!server_.Listen(error)) return false;
  stop_ = false;
  thread_ = std::thread([this] { server_.Run(stop_); });
  return true;
}

void ServerThread::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
}
