/*
 * Forks a redis-server onto a port the kernel picked, and holds the constructor until the server
 * answers a PING or the tries run out. Callers check ready() before using port() or url(); the
 * destructor ends the child and reaps it.
 */
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/net/server/RedisConnection.h"

// A redis-server of the benchmark's own on a free loopback port, keeping nothing on disk,
// stopped by its pid.
class RedisProcess {
 public:
  RedisProcess() : port_(FreeTcpPort()) {
    pid_ = fork();
    if (pid_ == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      std::string port = std::to_string(port_);
      execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
             "--appendonly", "no", static_cast<char*>(nullptr));
      // Reached only if execlp fails; _exit skips the exit handlers and stdio buffers copied from
      // the parent.
      _exit(127);
    }
    RedisConnection probe("127.0.0.1", port_, 200);
    // 250 tries with 20 ms sleeps: about 5 s, plus the attempts themselves, before ready_ stays
    // false.
    for (int i = 0; i < 250 && !ready_; ++i) {
      std::string error;
      ready_ = probe.Reconnect(error) && probe.Command({"PING"}).ok();
      if (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~RedisProcess() {
    // After a failed fork pid_ is -1, and kill(-1) would signal every process it may.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  RedisProcess(const RedisProcess&) = delete;
  RedisProcess& operator=(const RedisProcess&) = delete;

  bool ready() const { return ready_; }
  uint16_t port() const { return port_; }
  std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

 private:
  static uint16_t FreeTcpPort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    uint16_t port = 0;
    // sin_port is still 0, so bind takes a free port and getsockname reads it back; if either
    // fails, 0 is returned.
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
      port = ntohs(a.sin_port);
    close(s);
    return port;
  }

  uint16_t port_;
  pid_t pid_ = -1;
  bool ready_ = false;
};
