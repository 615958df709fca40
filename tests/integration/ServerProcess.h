#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/ReadLine.h"

// A skyfray-server process on a free loopback port, stopped by its own pid at the end.
class ServerProcess {
 public:
  explicit ServerProcess(std::vector<std::string> extraArgs = {}) {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::string exe = std::string(SKYFRAY_BINARY_DIR) + "/skyfray-server";
      std::vector<std::string> args = {exe, "--port", "0", "--log-level", "error"};
      args.insert(args.end(), extraArgs.begin(), extraArgs.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
    std::string line = ReadLine(out_, 5000);
    firstLine_ = line;
    auto colon = line.rfind(':');
    if (line.find("listening on") != std::string::npos && colon != std::string::npos)
      port_ = static_cast<uint16_t>(std::stoi(line.substr(colon + 1)));
  }

  ~ServerProcess() {
    if (pid_ > 0 && !stopped_) Stop();
    if (out_ >= 0) close(out_);
  }

  uint16_t port() const { return port_; }
  const std::string& firstLine() const { return firstLine_; }

  // SIGTERM, then waits; returns the exit code (-1 when it had to be killed).
  int Stop() {
    stopped_ = true;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        lastLine_ = ReadLine(out_, 1000);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    return -1;
  }
  // SIGKILL: the server gets no chance to say goodbye to anyone.
  void Kill() {
    stopped_ = true;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  // The line the server prints when it stops.
  const std::string& lastLine() const { return lastLine_; }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  uint16_t port_ = 0;
  bool stopped_ = false;
  std::string firstLine_, lastLine_;
};
