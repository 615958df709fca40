// The room's pickups across master hand-overs: a skyfray-server of its own on a free loopback
// port and headless --bot game processes, three at a time. At a random moment between two
// pickups the master (the oldest bot) is ended by its pid and a newcomer joins; this goes on
// for --handovers hand-overs. The game runs from a copy with its own data, the pickups
// --interval seconds apart on average (3 or more, as the data allows), and the pace is read
// from the bots' logs: every gap between two pickups in the room, the ones spanning a
// hand-over against the others, the longest wait from a leave to the next pickup, gaps
// shorter than the shortest wait (a doubled pickup), hand-overs after which none came, and
// the pickups the new masters found on their screens and took over.
//
//   build/bench/pickup_handover [--handovers N] [--interval SECONDS] [--drop]
//
// --drop ends masters with SIGKILL (a device that drops off) instead of SIGTERM (a player who
// closes the game); the server then notices only when the link times out.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServerProcess.h"
#include "support/PickupRoom.h"

namespace fs = std::filesystem;

namespace {

fs::path BuildDir() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return ".";
  self[n] = '\0';
  return fs::path(self).parent_path().parent_path();
}

// The game next to a data folder of its own, with the pickups' pace changed.
fs::path GameWithInterval(const fs::path& folder, int interval) {
  fs::path game = folder / "game";
  fs::create_directories(game / "data");
  fs::copy_file(BuildDir() / "skyfray", game / "skyfray", fs::copy_options::overwrite_existing);
  for (const auto& entry : fs::directory_iterator(SKYFRAY_SOURCE_DATA_DIR))
    fs::copy_file(entry.path(), game / "data" / entry.path().filename(), fs::copy_options::overwrite_existing);
  std::ifstream in(game / "data" / "game.json");
  nlohmann::json data = nlohmann::json::parse(in);
  data["online"]["pickups"]["timeBetweenSpawns"] = interval;
  std::ofstream(game / "data" / "game.json") << data.dump(2);
  return game / "skyfray";
}

}  // namespace

int main(int argc, char** argv) {
  int handovers = 100, interval = 5;
  bool drop = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--handovers") && i + 1 < argc) handovers = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--interval") && i + 1 < argc) interval = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--drop")) drop = true;
    else {
      std::fprintf(stderr, "usage: pickup_handover [--handovers N] [--interval SECONDS (3 or more)] [--drop]\n");
      return 2;
    }
  }
  if (handovers < 1 || interval < 3) {
    std::fprintf(stderr, "pickup_handover: --handovers must be 1 or more and --interval 3 or more\n");
    return 2;
  }
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/skyfray-handover-XXXXXX";
  if (!mkdtemp(pattern.data())) return 1;
  fs::path folder = pattern;
  int code = 0;
  {
    fs::path game = GameWithInterval(folder, interval);
    ServerProcess server({});
    if (server.port() == 0) return 1;
    PickupRoom room(game.string(), server.port(), folder);
    auto placedBy = [&](int bot, double after) {
      for (const auto& e : room.events)
        if (e.kind == PickupRoom::Event::Kind::Placed && e.bot == bot && e.at > after) return true;
      return false;
    };
    for (int i = 0; i < 3; ++i) {
      if (!room.StartAndJoin()) {
        std::fprintf(stderr, "pickup_handover: a bot did not join\n");
        return 1;
      }
    }
    if (!room.WatchUntil([&] { return placedBy(0, 0.0); }, 30.0)) {
      std::fprintf(stderr, "pickup_handover: the first master placed nothing\n");
      return 1;
    }
    std::mt19937 random(2026);
    std::vector<double> leaves;
    for (int master = 0; master < handovers; ++master) {
      room.Watch(std::uniform_real_distribution<double>(0.0, interval + 2.0)(random));
      leaves.push_back(room.Now());
      room.Leave(master, drop);
      room.StartAndJoin();
      room.WatchUntil([&] { return placedBy(master + 1, leaves.back()); }, 60.0);
      if ((master + 1) % 10 == 0) std::fprintf(stderr, "%d hand-overs\n", master + 1);
    }
    room.Watch(1.0);
    HandoverFigure f = MeasureHandovers(room.events, leaves, interval - 3 - 0.5);
    std::printf("hand-overs %d (%s), pickups every %d s (waits %d to %d s)\n", f.handovers,
                drop ? "masters dropped" : "masters left", interval, interval - 3, interval + 2);
    std::printf("pickups placed %d, take-overs %d, pickups taken over %d (%.2f a hand-over)\n", f.placed, f.takeOvers,
                f.inherited, f.takeOvers ? static_cast<double>(f.inherited) / f.takeOvers : 0.0);
    std::printf("gaps without a hand-over: %.2f to %.2f s, mean %.2f s\n", f.shortestSteady, f.longestSteady,
                f.meanSteady);
    std::printf("gaps across a hand-over: longest %.2f s, mean %.2f s; leave to next pickup: longest %.2f s\n",
                f.longestAcross, f.meanAcross, f.longestResume);
    std::printf("doubled (gap under %d s) %d, hand-overs with no pickup after %d\n", interval - 3, f.doubled, f.lost);
    std::printf("pickups on the new master's screen at each take-over:");
    for (const auto& e : room.events)
      if (e.kind == PickupRoom::Event::Kind::TookOver) std::printf(" %d", e.inherited);
    std::printf("\n");
    code = f.doubled == 0 && f.lost == 0 ? 0 : 1;
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
  return code;
}
