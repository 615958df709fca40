// Cost of matchmaking through the shared room directory: two room servers on threads of
// their own, one Redis started here on a free loopback port (nothing kept on disk). Reports
// the time from asking for a room to being in it, p50 and p99, for a join that the asking
// server answers itself and for one it redirects to the other server (a second connection
// and hello on the way), and the time of one seat-finding script in Redis alone.
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/RedisProcess.h"

#include "platform/log/Log.h"
#include "platform/net/client/NetClient.h"
#include "platform/net/server/RedisConnection.h"
#include "platform/net/server/ServerThread.h"
#include "shared/RoomCatalogue.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

bool Pump(NetClient& c, const std::function<bool()>& done, double seconds = 5.0) {
  auto end = Clock::now() + std::chrono::duration<double>(seconds);
  NetEvent e;
  while (Clock::now() < end) {
    c.Pump();
    while (c.PollEvent(e)) {
    }
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(50));
  }
  return false;
}

// Arg 0: the room lives on the server asked; 1: on the other one.
void BM_DirectoryJoin(benchmark::State& state) {
  Log::SetMinimumLevel(Log::Level::Error);
  bool elsewhere = state.range(0) == 1;
  RedisProcess redis;
  if (!redis.running()) {
    state.SkipWithError("redis-server did not start (scripts/setup installs it)");
    return;
  }
  auto config = [&] {
    ServerConfig c;
    c.port = 0;
    c.maxConnectionsPerAddress = 4096;
    c.directory = redis.url();
    return c;
  };
  ServerThread asked(RoomCatalogue(), config()), other(RoomCatalogue(), config());
  std::string error;
  if (!asked.Start(error) || !other.Start(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Holds the room on its server, which a join then fills one seat of and leaves.
  NetClient host(RoomCatalogue());
  host.Connect("127.0.0.1", elsewhere ? other.port() : asked.port());
  if (!Pump(host, [&] { return host.isConnected(); }) || !host.CreateRoom("Bench", {}) ||
      !Pump(host, [&] { return host.inRoom(); })) {
    state.SkipWithError("the room could not be made");
    return;
  }
  std::vector<double> joins;
  for (auto _ : state) {
    NetClient c(RoomCatalogue());
    c.Connect("127.0.0.1", asked.port());
    if (!Pump(c, [&] { return c.isConnected(); })) {
      state.SkipWithError("no connection");
      return;
    }
    auto start = Clock::now();
    c.JoinRandomRoom();
    if (!Pump(c, [&] { return c.inRoom(); })) {
      state.SkipWithError("the join did not arrive");
      return;
    }
    joins.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    c.Disconnect();
  }
  state.counters["join_p50_ms"] = Percentile(joins, 0.50) * 1e3;
  state.counters["join_p99_ms"] = Percentile(joins, 0.99) * 1e3;
}
BENCHMARK(BM_DirectoryJoin)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond)->UseRealTime();

// One seat-finding round trip to Redis with 200 rooms listed, as a server makes per join.
void BM_DirectorySeatScript(benchmark::State& state) {
  RedisProcess redis;
  if (!redis.running()) {
    state.SkipWithError("redis-server did not start (scripts/setup installs it)");
    return;
  }
  RedisConnection r("127.0.0.1", redis.port(), 500);
  std::string error;
  r.Reconnect(error);
  r.Command({"HSET", "skyfray:server:s", "host", "127.0.0.1", "port", "1", "seats", "0", "capacity", "4000"});
  // Full rooms ahead of the one with space: the script walks them all.
  for (int i = 0; i < 200; ++i) {
    std::string name = "R" + std::to_string(i);
    r.Command({"HSET", "skyfray:room:" + name, "server", "s", "players", i == 199 ? "0" : "20", "max", "20", "open", "1",
               "visible", "1"});
    r.Command({"ZADD", "skyfray:rooms", std::to_string(i), name});
  }
  std::vector<double> times;
  long long ticket = 0;
  const char* script = R"(
for _, name in ipairs(redis.call('ZRANGE', 'skyfray:rooms', 0, -1)) do
  local r = redis.call('HMGET', 'skyfray:room:' .. name, 'server', 'players', 'max')
  if tonumber(r[2]) + redis.call('ZCARD', 'skyfray:holds:' .. name) < tonumber(r[3]) then return name end
end
return false)";
  for (auto _ : state) {
    auto start = Clock::now();
    RedisConnection::Reply reply = r.Command({"EVAL", script, "0", std::to_string(++ticket)});
    times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    benchmark::DoNotOptimize(reply);
  }
  state.counters["script_p50_us"] = Percentile(times, 0.50) * 1e6;
  state.counters["script_p99_us"] = Percentile(times, 0.99) * 1e6;
}
BENCHMARK(BM_DirectorySeatScript)->Iterations(2000)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
