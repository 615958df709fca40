/*
 * Forks a redis-server, waits until it answers PING, and later ends and reaps it. The port is
 * picked once at construction and kept, so Stop followed by Start gives a server at the same url.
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

// A redis-server of the caller's own (a test or a benchmark) on a free loopback port, keeping
// nothing on disk, stopped by its pid. It can be stopped and started again on the same port.
class RedisProcess {
 public:
  // The result of Start is dropped here; ask running() whether the server came up.
  RedisProcess() : port_(FreePort()) { Start(); }
  ~RedisProcess() { Stop(); }

  uint16_t port() const { return port_; }
  bool running() const { return pid_ > 0; }
  std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }

  bool Start() {
    if (pid_ > 0) return true;
    pid_ = fork();
    if (pid_ == 0) {
      int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
      std::string port = std::to_string(port_);
      // Staying in the foreground keeps the server in the forked process, so `pid_` is the one to
      // signal.
      execlp("redis-server", "redis-server", "--port", port.c_str(), "--bind", "127.0.0.1", "--save", "",
             "--appendonly", "no", "--daemonize", "no", static_cast<char*>(nullptr));
      // Reached only if exec failed; _exit skips the exit handlers inherited from the parent.
      _exit(127);
    }
    // Ready once it answers.
    RedisConnection probe("127.0.0.1", port_, 200);
    for (int i = 0; i < 250; ++i) {
      std::string error;
      if (probe.Reconnect(error) && probe.Command({"PING"}).ok()) return true;
      int status = 0;
      // A child that has already exited will never answer, so the wait ends early.
      if (waitpid(pid_, &status, WNOHANG) == pid_) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
    return false;
  }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Allows about 3 s (300 waits of 10 ms) for a normal exit before SIGKILL.
    for (int i = 0; i < 300; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  static uint16_t FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Binding to port 0 makes the system choose; getsockname then tells which port it was.
    a.sin_port = 0;
    socklen_t length = sizeof a;
    uint16_t port = 0;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0)
      port = ntohs(a.sin_port);
    close(s);
    return port;
  }

  uint16_t port_;
  pid_t pid_ = -1;
};
