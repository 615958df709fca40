#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/ReadLine.h"

// A skyfray-server process of the benchmark's own on a free loopback port, stopped by its
// pid. It runs at the debug log level, and the lines its server logs for each interval are
// kept with the moment they arrived, so that a measure can take the intervals inside it.
class ServerProcess {
 public:
  struct Interval {
    double arrivedAt = 0.0;  // steady-clock seconds
    double p99Micros = 0.0;
    unsigned long long calls = 0;
  };

  explicit ServerProcess(const std::vector<std::string>& extraArgs) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
      std::string exe = Executable();
      std::vector<std::string> args = {exe, "--port", "0", "--log-level", "debug"};
      args.insert(args.end(), extraArgs.begin(), extraArgs.end());
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      _exit(127);
    }
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    std::string line = ReadLine(out_, 5000);
    auto colon = line.rfind(':');
    if (line.find("listening on") != std::string::npos && colon != std::string::npos)
      port_ = static_cast<uint16_t>(std::atoi(line.c_str() + colon + 1));
    reader_ = std::thread([this, fd = err[0]] { ReadLog(fd); });
  }
  ~ServerProcess() {
    Stop();
    if (reader_.joinable()) reader_.join();
    if (out_ >= 0) close(out_);
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  uint16_t port() const { return port_; }
  pid_t pid() const { return pid_; }

  // User and system CPU seconds the process has used so far.
  double CpuSeconds() const {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid_));
    FILE* f = std::fopen(path, "r");
    if (!f) return 0.0;
    char buffer[1024] = {};
    size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    buffer[n] = 0;
    // Fields after the command name, which is in parentheses and may hold spaces.
    const char* p = std::strrchr(buffer, ')');
    unsigned long long utime = 0, stime = 0;
    if (!p || std::sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &utime, &stime) != 2)
      return 0.0;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  std::vector<Interval> intervals() {
    std::lock_guard<std::mutex> lock(mutex_);
    return intervals_;
  }

  // SIGTERM, then waits.
  void Stop() {
    if (pid_ <= 0 || stopped_) return;
    stopped_ = true;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }

 private:
  static std::string Executable() {
    if (const char* path = std::getenv("NET_LOAD_SERVER")) return path;
    // The benchmarks are built into build/bench, the server into build.
    char self[4096] = {};
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string();
    dir = dir.substr(0, dir.rfind('/'));
    return dir + "/../skyfray-server";
  }

  void ReadLog(int fd) {
    FILE* f = fdopen(fd, "r");
    char line[1024];
    while (f && std::fgets(line, sizeof line, f)) {
      const char* at = std::strstr(line, "interval ");
      Interval i;
      double seconds = 0.0, p50 = 0.0;
      if (!at || std::sscanf(at, "interval %lf s: relayed %llu calls, relay p50 %lf us p99 %lf us", &seconds,
                             &i.calls, &p50, &i.p99Micros) != 4)
        continue;
      i.arrivedAt = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
      std::lock_guard<std::mutex> lock(mutex_);
      intervals_.push_back(i);
    }
    if (f) std::fclose(f);
  }

  pid_t pid_ = -1;
  int out_ = -1;
  uint16_t port_ = 0;
  bool stopped_ = false;
  std::thread reader_;
  std::mutex mutex_;
  std::vector<Interval> intervals_;
};
