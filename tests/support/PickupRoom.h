#pragma once

// A room of headless --bot game processes on a room server of the caller's, where the master
// can be made to leave at any moment, for watching how the room's pickups keep coming. Every
// bot's log is read through a pipe and the lines that matter are kept with the moment they
// arrived: each pickup a master placed, and each take-over with the pickups it inherited.
// Bots are ended by their own pids.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

class PickupRoom {
 public:
  struct Event {
    enum class Kind { Placed, TookOver };
    double at = 0.0;  // seconds since the room was made
    int bot = 0;      // in the order the bots were started
    Kind kind = Kind::Placed;
    int inherited = 0;  // TookOver: the master's objects it found on its screen
  };

  // `binary`: the game; `extra`: more arguments for every bot.
  PickupRoom(std::string binary, uint16_t port, std::filesystem::path folder, std::vector<std::string> extra = {})
      : binary_(std::move(binary)), port_(port), folder_(std::move(folder)), extra_(std::move(extra)),
        start_(std::chrono::steady_clock::now()) {}
  ~PickupRoom() {
    for (size_t i = 0; i < bots_.size(); ++i) Leave(static_cast<int>(i));
  }
  PickupRoom(const PickupRoom&) = delete;
  PickupRoom& operator=(const PickupRoom&) = delete;

  double Now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

  // Starts a bot that plays until it is told to leave (or for `frames`).
  int Start(int frames = 60 * 60 * 60) {
    int index = static_cast<int>(bots_.size());
    std::string name = "Bot " + std::to_string(index);
    std::filesystem::path data = folder_ / ("data-" + std::to_string(index));
    std::filesystem::create_directories(data);
    std::vector<std::string> args = {binary_, "--headless", "--bot", "--server", "127.0.0.1:" + std::to_string(port_),
                                     "--name", name, "--frames", std::to_string(frames), "--data-dir", data.string()};
    args.insert(args.end(), extra_.begin(), extra_.end());
    int err[2];
    Bot bot;
    if (pipe(err) != 0) {
      bots_.push_back(bot);
      return index;
    }
    bot.pid = fork();
    if (bot.pid == 0) {
      int null = open("/dev/null", O_RDWR);
      dup2(null, STDIN_FILENO);
      dup2(null, STDOUT_FILENO);
      dup2(err[1], STDERR_FILENO);
      close(err[0]);
      close(err[1]);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(binary_.c_str(), argv.data());
      _exit(127);
    }
    close(err[1]);
    fcntl(err[0], F_SETFL, fcntl(err[0], F_GETFL) | O_NONBLOCK);
    bot.log = err[0];
    bots_.push_back(bot);
    return index;
  }

  // Ends the bot as a player closing the game does (SIGTERM to its pid), or as a device that
  // drops off (`drop`: SIGKILL, nothing said), and waits for it.
  void Leave(int index, bool drop = false) {
    Bot& bot = bots_.at(static_cast<size_t>(index));
    if (bot.pid <= 0) return;
    kill(bot.pid, drop ? SIGKILL : SIGTERM);
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(bot.pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(bot.pid, SIGKILL);
        waitpid(bot.pid, &status, 0);
        break;
      }
      Read(index);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Read(index);
    close(bot.log);
    bot.log = -1;
    bot.pid = -1;
  }
  bool Running(int index) const { return bots_.at(static_cast<size_t>(index)).pid > 0; }
  // Starts a bot and waits until it is in the room, so that the bots' player numbers (and so
  // the order in which they become master) follow the order they were started in.
  bool StartAndJoin(double seconds = 20.0) {
    int index = Start();
    return WatchUntil([&] { return bots_.at(static_cast<size_t>(index)).joined; }, seconds);
  }

  // Reads the bots' logs for `seconds`.
  void Watch(double seconds) {
    double until = Now() + seconds;
    do {
      for (size_t i = 0; i < bots_.size(); ++i) Read(static_cast<int>(i));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (Now() < until);
  }
  // Reads until `done` or `seconds` have passed; returns whether `done`.
  template <class F>
  bool WatchUntil(F&& done, double seconds) {
    double until = Now() + seconds;
    while (Now() < until) {
      Watch(0.0);
      if (done()) return true;
    }
    return done();
  }

  std::vector<Event> events;

 private:
  struct Bot {
    pid_t pid = -1;
    int log = -1;
    std::string partial;
    bool joined = false;
  };

  void Read(int index) {
    Bot& bot = bots_.at(static_cast<size_t>(index));
    if (bot.log < 0) return;
    char buffer[4096];
    for (;;) {
      ssize_t n = read(bot.log, buffer, sizeof buffer);
      if (n <= 0) break;
      bot.partial.append(buffer, static_cast<size_t>(n));
    }
    size_t end;
    while ((end = bot.partial.find('\n')) != std::string::npos) {
      Line(index, bot.partial.substr(0, end));
      bot.partial.erase(0, end + 1);
    }
  }
  void Line(int index, const std::string& line) {
    if (line.find("joined Room") != std::string::npos) bots_.at(static_cast<size_t>(index)).joined = true;
    if (line.find("placed pickup ") != std::string::npos) {
      events.push_back({Now(), index, Event::Kind::Placed, 0});
      return;
    }
    const std::string took = "master client now, with ";
    if (auto at = line.find(took); at != std::string::npos)
      events.push_back({Now(), index, Event::Kind::TookOver, std::atoi(line.c_str() + at + took.size())});
  }

  std::string binary_;
  uint16_t port_;
  std::filesystem::path folder_;
  std::vector<std::string> extra_;
  std::chrono::steady_clock::time_point start_;
  std::vector<Bot> bots_;
};

// What a run of hand-overs shows. Gaps are between two pickups placed one after the other
// in the room, whoever placed them.
struct HandoverFigure {
  int handovers = 0;
  int placed = 0;
  int takeOvers = 0;
  int inherited = 0;          // pickups on the new masters' screens when they took over
  double longestAcross = 0.0;  // the longest gap that spans a hand-over
  double meanAcross = 0.0, meanSteady = 0.0;
  double longestResume = 0.0;  // from a master's leave to the next pickup
  double shortestSteady = std::numeric_limits<double>::infinity(), longestSteady = 0.0;
  int doubled = 0;  // gaps under the shortest wait: two pickups where one was due
  int lost = 0;     // hand-overs after which no pickup came
};

// `leaves`: when each master was told to leave; `shortest`: the shortest wait the spawner
// draws (timeBetweenSpawns - 3), less a little for the logs' delivery.
inline HandoverFigure MeasureHandovers(const std::vector<PickupRoom::Event>& events, const std::vector<double>& leaves,
                                       double shortest) {
  HandoverFigure f;
  f.handovers = static_cast<int>(leaves.size());
  std::vector<double> placed;
  for (const auto& e : events) {
    if (e.kind == PickupRoom::Event::Kind::Placed) placed.push_back(e.at);
    else {
      ++f.takeOvers;
      f.inherited += e.inherited;
    }
  }
  std::sort(placed.begin(), placed.end());
  f.placed = static_cast<int>(placed.size());
  int across = 0, steady = 0;
  for (size_t i = 1; i < placed.size(); ++i) {
    double gap = placed[i] - placed[i - 1];
    if (gap < shortest) ++f.doubled;
    bool spans = std::any_of(leaves.begin(), leaves.end(), [&](double l) { return l > placed[i - 1] && l <= placed[i]; });
    if (spans) {
      f.longestAcross = std::max(f.longestAcross, gap);
      f.meanAcross += gap;
      ++across;
    } else {
      f.shortestSteady = std::min(f.shortestSteady, gap);
      f.longestSteady = std::max(f.longestSteady, gap);
      f.meanSteady += gap;
      ++steady;
    }
  }
  if (across > 0) f.meanAcross /= across;
  if (steady > 0) f.meanSteady /= steady;
  for (double l : leaves) {
    auto next = std::upper_bound(placed.begin(), placed.end(), l);
    if (next == placed.end()) ++f.lost;
    else f.longestResume = std::max(f.longestResume, *next - l);
  }
  return f;
}
