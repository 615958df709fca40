// How long a player whose link went away is out of the match: 100 tries at once, in rooms of
// 20 on one room server, each link cut for a random 1 to 8 s at a random moment. Reports, from
// the moment the link is back, the time until the room's traffic reaches the player again
// (p50/p99), and the same from the moment it went away. Links back within 2 s come back on
// the transport's own resends; longer ones through the rejoin with the seat's token.
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/log/Log.h"
#include "platform/net/client/NetClient.h"
#include "platform/net/server/ServerThread.h"
#include "shared/RoomCatalogue.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

struct Player {
  std::unique_ptr<NetClient> net;
  double cutAt = 0.0;
  double cutFor = 0.0;
  bool cut = false;
  double heardAfterCut = -1.0;
  bool lost = false;
};

void PumpAll(std::vector<Player>& players, std::vector<std::unique_ptr<NetClient>>& talkers, double now) {
  NetEvent e;
  for (auto& t : talkers) {
    t->Pump();
    while (t->PollEvent(e)) {
    }
  }
  for (Player& p : players) {
    if (!p.net) continue;
    p.net->Pump();
    while (p.net->PollEvent(e)) {
      if (std::holds_alternative<Disconnected>(e)) p.lost = true;
      // The talker's score: the room's traffic flowing to this player again.
      if (std::holds_alternative<wire::PlayerScore>(e) && p.cut && p.heardAfterCut < 0.0 && now >= p.cutAt + p.cutFor)
        p.heardAfterCut = now;
    }
  }
}

void BM_Reconnect(benchmark::State& state) {
  Log::SetMinimumLevel(Log::Level::Error);
  constexpr int kTries = 100;
  constexpr int kPerRoom = 19;  // and the room's talker
  ServerConfig config;
  config.port = 0;
  config.maxConnectionsPerAddress = 4096;
  ServerThread server(RoomCatalogue(), config);
  std::string error;
  if (!server.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::mt19937 random(20);
  std::uniform_real_distribution<double> duration(1.0, 8.0), start(0.5, 2.5);
  for (auto _ : state) {
    std::vector<std::unique_ptr<NetClient>> talkers;
    std::vector<Player> players(kTries);
    auto wait = [&](const std::function<bool()>& done, double seconds) {
      double end = Seconds(Clock::now()) + seconds;
      while (Seconds(Clock::now()) < end) {
        PumpAll(players, talkers, Seconds(Clock::now()));
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      return false;
    };
    auto enter = [&](NetClient& c, const std::string& room, bool create) {
      c.Connect("127.0.0.1", server.port());
      if (!wait([&] { return c.isConnected(); }, 5.0)) return false;
      if (create) c.CreateRoom(room, {});
      else c.JoinRandomRoom();
      return wait([&] { return c.inRoom(); }, 5.0);
    };
    for (int i = 0; i < kTries; ++i) {
      if (i % kPerRoom == 0) {
        talkers.push_back(std::make_unique<NetClient>(RoomCatalogue()));
        if (!enter(*talkers.back(), "Bench " + std::to_string(i / kPerRoom), true)) {
          state.SkipWithError("a room could not be made");
          return;
        }
      }
      players[i].net = std::make_unique<NetClient>(RoomCatalogue());
      if (!enter(*players[i].net, "", false)) {
        state.SkipWithError("a player could not join");
        return;
      }
    }
    double t0 = Seconds(Clock::now());
    for (Player& p : players) {
      p.cutAt = t0 + start(random);
      p.cutFor = duration(random);
    }
    int score = 0;
    double nextTalk = t0;
    auto allBack = [&] {
      return std::all_of(players.begin(), players.end(), [](const Player& p) { return p.lost || p.heardAfterCut >= 0.0; });
    };
    while (!allBack() && Seconds(Clock::now()) < t0 + 30.0) {
      double now = Seconds(Clock::now());
      for (Player& p : players) {
        if (!p.cut && now >= p.cutAt) {
          p.net->CutLink(p.cutFor);
          p.cut = true;
        }
      }
      if (now >= nextTalk) {
        for (auto& t : talkers) t->SetScore(++score);
        nextTalk = now + 0.02;
      }
      PumpAll(players, talkers, now);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    std::vector<double> afterLink, outage;
    int lost = 0, rejoined = 0;
    for (const Player& p : players) {
      if (p.lost || p.heardAfterCut < 0.0) {
        ++lost;
        continue;
      }
      rejoined += p.net->rejoins();
      afterLink.push_back(p.heardAfterCut - (p.cutAt + p.cutFor));
      outage.push_back(p.heardAfterCut - p.cutAt);
    }
    state.counters["back_after_link_p50_ms"] = Percentile(afterLink, 0.50) * 1e3;
    state.counters["back_after_link_p99_ms"] = Percentile(afterLink, 0.99) * 1e3;
    state.counters["out_of_match_p50_ms"] = Percentile(outage, 0.50) * 1e3;
    state.counters["out_of_match_p99_ms"] = Percentile(outage, 0.99) * 1e3;
    state.counters["rejoins"] = rejoined;
    state.counters["seats_lost"] = lost;
  }
}
BENCHMARK(BM_Reconnect)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
