#include "platform/net/server/ServerThread.h"

#include <pthread.h>
#include <time.h>

ServerThread::ServerThread(const MessageCatalogue& catalogue, ServerConfig config)
    : server_(catalogue, std::move(config)) {}

ServerThread::~ServerThread() { Stop(); }

bool ServerThread::Start(std::string& error) {
  if (thread_.joinable()) return true;
  if (!server_.Listen(error)) return false;
  stop_ = false;
  thread_ = std::thread([this] { server_.Run(stop_); });
  // Named, so that the room server shows apart in process lists and profiles.
  pthread_setname_np(thread_.native_handle(), "room-server");
  return true;
}

void ServerThread::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  thread_.join();
}

double ServerThread::CpuSeconds() const {
  if (!thread_.joinable()) return 0.0;
  clockid_t clock;
  // The const_cast is for the pthread call only; the thread is not touched.
  if (pthread_getcpuclockid(const_cast<std::thread&>(thread_).native_handle(), &clock) != 0) return 0.0;
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
