#pragma once

// A headless --bot game client as a process of its own, for the tests of online matches.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

// One headless --bot game process on a server of this machine, writing what it saw to
// <folder>/<name>.json; ended by its own pid if it overstays.
class BotProcess {
 public:
  BotProcess(const std::filesystem::path& folder, uint16_t port, const std::string& name, int frames, std::vector<std::string> extra = {})
      : status_(folder / (name + ".json")) {
    std::filesystem::path data = folder / ("data-" + name);
    std::filesystem::create_directories(data);
    std::string binary = std::string(SKYFRAY_BINARY_DIR) + "/skyfray";
    std::vector<std::string> args = {binary, "--headless", "--bot", "--server", "127.0.0.1:" + std::to_string(port),
                                     "--name", name, "--frames", std::to_string(frames), "--data-dir", data.string(),
                                     "--status-file", status_.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::filesystem::path log = folder / (name + ".log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~BotProcess() { Wait(); }
  BotProcess(const BotProcess&) = delete;
  BotProcess& operator=(const BotProcess&) = delete;

  // Ends the process at once, as a crash would: no leave reaches the server.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  // Waits for the bot to stop by itself; returns its exit code, or -1.
  int Wait(int seconds = 150) {
    if (pid_ <= 0) return code_;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        ADD_FAILURE() << "a bot did not stop in time";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid_ = -1;
    code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return code_;
  }

  nlohmann::json Status() {
    Wait();
    std::ifstream in(status_);
    if (!in) return {};
    return nlohmann::json::parse(in, nullptr, false);
  }

 private:
  std::filesystem::path status_;
  pid_t pid_ = -1;
  int code_ = -1;
};
