// Load benchmark of the room server: R rooms of 20 clients on loopback, each client sending
// 20 position updates and 10 remote calls a second (the synthetic load), or playing the call
// mix of a match (BM_RoomServerMatchLoad, below at kShotRate). Reports, for the server: the time from
// receiving a call to handing it to the transport (p50, p99), the same for positions (which
// wait for the position tick by design), the CPU share of its one thread, and the bytes per
// second each player receives. Arguments are the room counts; each run lasts a few seconds.
// BM_RoomServerLoadAcrossServers runs the same rooms over 1, 2 or 4 servers (each on a core
// of its own, as separate processes behind the shared directory would be; the relay itself
// never asks the directory anything), to show how the rooms a machine holds grow with them.
// Latencies are taken over the measured seconds only, after the rooms are seated and warm.
//
// Every client is serviced on every pass of its worker (about 1 kHz). NET_LOAD_CLIENT_HZ
// services each one only once a frame at that rate instead, with its own phase, as the
// game does at 60 frames a second. The worker threads run at a lower priority than the
// server's, so that the benchmark's clients never take the server's core away from it.
// Players start their sends at random phases (see PhaseOf); NET_LOAD_ROUND_MS sets the
// server's minimum round in milliseconds.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "support/RedisProcess.h"
#include "ServerProcess.h"
#include "shared/Product.h"
#include "shared/RoomCatalogue.h"
#include "platform/log/Log.h"
#include "platform/net/client/NetClient.h"
#include "platform/net/wire/Protocol.h"
#include "platform/net/server/ServerThread.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPlayersPerRoom = 20;
constexpr double kPositionRate = 20.0;
constexpr double kCallRate = 10.0;
constexpr double kWarmUpSeconds = 1.0;
constexpr double kMeasureSeconds = 5.0;
constexpr int kWorkerThreads = 8;
constexpr int kWorkerNice = 10;
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// The match-shaped load. A player fires the pistol (3.6 shots a second held) in bursts while
// engaged: two shots a second on average; a third of the shots hit; ten of its hits take a
// life, so each player dies every fifteen seconds and a room sees more than one death a second. Each shot is what the online gun
// sends: a bullet creation, its owner, the muzzle flash and the shot's sound; the bullet is
// network-destroyed when its life is over. Each hit is what the victim's device sends: the
// damage number on the shooter's view and the buffered health. Each death: "Die", the
// killer's "Elimination", the kill line on the feed, then the respawn's "Setup" and skin.
constexpr double kShotRate = 2.0;
constexpr double kHitRate = kShotRate / 3.0;
constexpr int kHitsPerLife = 10;
constexpr double kBulletLifeSeconds = 1.5;
constexpr int32_t kBulletViewsPerPlayer = 1000;

enum class Load { Synthetic, Match };

double Seconds(Clock::time_point t) { return std::chrono::duration<double>(t.time_since_epoch()).count(); }

struct Player {
  std::unique_ptr<NetClient> net;
  int32_t plane = 0;
  double phase = 0.0;  // spreads the players' send times
  double nextPosition = 0.0;
  double nextCall = 0.0;
  double nextFrame = 0.0;
  // When this player's latest call left it, for the receivers to time its journey.
  std::atomic<double> callSentAt{0.0};
  double joinedAt = 0.0;
  // The match load.
  double nextShot = 0.0;
  double nextHit = 0.0;
  int hitsTaken = 0;
  int32_t shots = 0;
  std::deque<std::pair<double, int32_t>> bullets;  // when each live bullet goes, and its view
  // Messages sent in the measured seconds, for the cost per message delivered.
  uint64_t sentInMeasure = 0;
};

// Each player's send times start at a phase of its own, drawn at random (the same draw on
// every run), as independent players' would. NET_LOAD_GRID_PHASES=1 puts them on a grid of 97
// phases instead, as the figures before random phases were taken: past 97 players, four or
// five players of different rooms then send at the very same moment.
double PhaseOf(size_t player) {
  if (std::getenv("NET_LOAD_GRID_PHASES")) return static_cast<double>(player % 97) / 97.0;
  std::mt19937 random(static_cast<uint32_t>(player) * 2654435761u + 1u);
  return std::uniform_real_distribution<double>(0.0, 1.0)(random);
}

double ClientFrameHz() {
  const char* hz = std::getenv("NET_LOAD_CLIENT_HZ");
  return hz ? std::max(0.0, std::atof(hz)) : 0.0;
}

void Drain(NetClient& c) {
  c.Service();
  NetEvent e;
  while (c.PollEvent(e)) {
  }
}

// Drains one player's events and adds, for each call relayed to it, the time since its sender
// flushed it: the journey a player sees, the benchmark's own polling included.
void DrainTimed(std::vector<Player>& players, size_t i, std::vector<double>* journeys) {
  NetClient& c = *players[i].net;
  c.Service();
  double now = journeys ? Seconds(Clock::now()) : 0.0;
  size_t first = i / kPlayersPerRoom * kPlayersPerRoom;
  static const uint32_t muzzleFlash = static_cast<uint32_t>(RoomCatalogue().FindMethod("MuzzleFlash"));
  NetEvent e;
  while (c.PollEvent(e)) {
    const auto* call = journeys ? std::get_if<wire::CallRelay>(&e) : nullptr;
    // The muzzle flash is sent on the sender's own view in both loads, and at once.
    if (!call || call->method != muzzleFlash) continue;
    for (size_t k = first; k < first + kPlayersPerRoom && k < players.size(); ++k) {
      if (players[k].plane != call->view) continue;
      double sent = players[k].callSentAt.load(std::memory_order_relaxed);
      if (sent > 0.0) journeys->push_back(now - sent);
      break;
    }
  }
}

// Pumps every player, so that those waiting for their room keep their connections, until
// `done` holds for the players from `from` to `to`.
bool PumpUntil(std::vector<Player>& players, size_t from, size_t to, const std::function<bool(Player&)>& done) {
  auto end = Clock::now() + std::chrono::seconds(20);
  while (Clock::now() < end) {
    bool all = true;
    for (size_t i = 0; i < players.size(); ++i) {
      Drain(*players[i].net);
      players[i].net->Flush();
      if (i >= from && i < to) all = done(players[i]) && all;
    }
    if (all) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// Sets up the rooms one by one: the first player creates it, the others join at random and
// so fill the oldest open room.
// `joins` gets the time each random join took, from asking to being in the room.
bool SeatPlayers(std::vector<Player>& players, const std::vector<uint16_t>& ports, int rooms,
                 std::vector<double>* joins = nullptr) {
  // Room r lives on server r % servers; its players connect there.
  for (size_t i = 0; i < players.size(); ++i) {
    size_t room = i / kPlayersPerRoom;
    if (!players[i].net->Connect("127.0.0.1", ports[room % ports.size()])) return false;
  }
  if (!PumpUntil(players, 0, players.size(), [](Player& p) { return p.net->isConnected(); })) return false;
  for (int r = 0; r < rooms; ++r) {
    size_t first = static_cast<size_t>(r) * kPlayersPerRoom, last = first + kPlayersPerRoom;
    players[first].net->CreateRoom("Bench " + std::to_string(r), {});
    if (!PumpUntil(players, first, first + 1, [](Player& p) { return p.net->inRoom(); })) return false;
    for (size_t i = first + 1; i < last; ++i) players[i].net->JoinRandomRoom();
    double asked = Seconds(Clock::now());
    if (!PumpUntil(players, first, last, [&](Player& p) {
          bool in = p.net->inRoom();
          if (in && joins && p.joinedAt == 0.0 && &p != &players[first]) {
            p.joinedAt = Seconds(Clock::now());
            joins->push_back(p.joinedAt - asked);
          }
          return in;
        }))
      return false;
  }
  for (auto& p : players) {
    p.plane = protocol::FirstViewOf(p.net->localNumber());
    p.net->SendCreate(kPlayerTemplate, p.plane, 3, glm::vec3(0.0f), kIdentity);
  }
  return PumpUntil(players, 0, players.size(), [](Player&) { return true; });
}

// A shot: the bullet, its owner, the flash and the sound; bullets whose life is over go.
// Returns the messages sent.
int Shoot(Player& p, double now) {
  int sent = 0;
  while (!p.bullets.empty() && p.bullets.front().first <= now) {
    p.net->SendDestroy(p.bullets.front().second);
    p.bullets.pop_front();
    ++sent;
  }
  int32_t bullet = p.plane + 3 + p.shots++ % kBulletViewsPerPlayer;
  p.net->SendCreate(kPistolBulletTemplate, bullet, 1, glm::vec3(1.0f, 2.0f, 0.0f), kIdentity);
  p.net->SendCall(bullet, "SetOwner", CallTarget::AllBuffered, {p.plane, 10.0f});
  p.net->SendCall(p.plane, "MuzzleFlash", CallTarget::All, {p.plane + 1});
  p.net->SendCall(kAudioManagerView, "PlayNetworkedSound", CallTarget::All,
                  {std::string("PistolShot"), 1.0f, 1.0f, p.plane, 1.0f, 50.0f, true});
  p.bullets.emplace_back(now + kBulletLifeSeconds, bullet);
  return sent + 4;
}

// A hit taken from `shooter`, and the death and respawn when it is the life's last.
int TakeHit(Player& p, const Player& shooter) {
  int32_t shooterNumber = shooter.net->localNumber(), number = p.net->localNumber();
  float health = 100.0f - 100.0f * static_cast<float>(++p.hitsTaken) / kHitsPerLife;
  p.net->SendCall(shooter.plane, "popupDamage", CallTarget::All, {10.0f, glm::vec3(1.0f, 2.0f, 0.0f), number});
  p.net->SendCall(p.plane, "UpdateHealth", CallTarget::AllBuffered, {std::max(health, 0.0f), p.plane});
  if (p.hitsTaken < kHitsPerLife) return 2;
  p.hitsTaken = 0;
  p.net->SendCall(p.plane, "Die", CallTarget::All, {shooterNumber, number});
  p.net->SendCall(shooter.plane, "Elimination", CallTarget::All, {p.plane, int32_t{5}});
  p.net->SendCall(kKillfeedView, "Message", CallTarget::AllBuffered,
                  {"P" + std::to_string(shooterNumber) + "  eliminated  P" + std::to_string(number)});
  p.net->SendCall(p.plane, "Setup", CallTarget::All, {});
  p.net->SendCall(p.plane, "SwitchSkin", CallTarget::AllBuffered, {RoomSkins()[static_cast<size_t>(number) % RoomSkins().size()]});
  return 7;
}

// One worker drives a slice of the players: positions on a circle, and a muzzle flash per call
// or a match's shots, hits and deaths.
void Drive(std::vector<Player>& players, size_t from, size_t to, double start, double warmUpEnd, double measureEnd,
           double frameHz, Load load, std::atomic<uint64_t>& bytesAtStart, std::atomic<uint64_t>& bytesAtEnd,
           std::vector<double>& journeys) {
  // Per thread on Linux; failing (not allowed) only makes the measure less clean.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
  bool started = false;
  for (size_t i = from; i < to; ++i) {
    players[i].nextPosition = start + players[i].phase / kPositionRate;
    players[i].nextCall = start + players[i].phase / kCallRate;
    players[i].nextShot = start + players[i].phase / kShotRate;
    players[i].nextHit = start + players[i].phase / kHitRate;
    // Lives start a hit apart, so that a room's deaths are spread out.
    players[i].hitsTaken = static_cast<int>(i % kHitsPerLife);
    // A phase of its own, unrelated to the send phases.
    players[i].nextFrame = frameHz > 0.0 ? start + static_cast<double>((i * 37) % 101) / 101.0 / frameHz : start;
  }
  auto sum = [&] {
    uint64_t total = 0;
    for (size_t i = from; i < to; ++i) total += players[i].net->bytesReceived();
    return total;
  };
  while (true) {
    double now = Seconds(Clock::now());
    if (!started && now >= warmUpEnd) {
      for (size_t i = from; i < to; ++i) Drain(*players[i].net);
      bytesAtStart += sum();
      started = true;
    }
    if (now >= measureEnd) break;
    for (size_t i = from; i < to; ++i) {
      Player& p = players[i];
      if (frameHz > 0.0) {
        if (now < p.nextFrame) continue;
        // A late frame is not made up for, as in the game.
        p.nextFrame = std::max(p.nextFrame + 1.0 / frameHz, now);
      }
      DrainTimed(players, i, started ? &journeys : nullptr);
      int sent = 0;
      if (now >= p.nextPosition) {
        p.nextPosition += 1.0 / kPositionRate;
        auto t = static_cast<float>(now - start + p.phase);
        wire::PositionEntry e;
        e.view = p.plane;
        e.position = {6.0f * std::cos(t), 3.0f * std::sin(t), 0.0f};
        e.rotation = glm::angleAxis(t, glm::vec3(0, 0, 1));
        p.net->SendPosition(e);
        ++sent;
      }
      bool called = false;
      if (load == Load::Synthetic && now >= p.nextCall) {
        p.nextCall += 1.0 / kCallRate;
        p.net->SendCall(p.plane, "MuzzleFlash", CallTarget::All, {p.plane + 1});
        called = true;
        ++sent;
      }
      if (load == Load::Match && now >= p.nextShot) {
        p.nextShot += 1.0 / kShotRate;
        sent += Shoot(p, now);
        called = true;
      }
      if (load == Load::Match && now >= p.nextHit) {
        p.nextHit += 1.0 / kHitRate;
        // The shooter: each of the room's others in turn.
        size_t first = i / kPlayersPerRoom * kPlayersPerRoom;
        size_t shooter = first + (i - first + 1 + static_cast<size_t>(p.shots) % (kPlayersPerRoom - 1)) % kPlayersPerRoom;
        sent += TakeHit(p, players[shooter]);
      }
      if (started) p.sentInMeasure += static_cast<uint64_t>(sent);
      p.net->Flush();
      if (called) p.callSentAt.store(Seconds(Clock::now()), std::memory_order_relaxed);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (size_t i = from; i < to; ++i) Drain(*players[i].net);
  bytesAtEnd += sum();
}

void RunLoad(benchmark::State& state, int rooms, int serverCount, Load load = Load::Synthetic) {
  Log::SetMinimumLevel(Log::Level::Error);
  for (auto _ : state) {
    ServerConfig config;
    config.port = 0;
    config.maxRooms = rooms;
    // Every client comes from 127.0.0.1.
    config.maxConnectionsPerAddress = 4096;
    if (const char* ms = std::getenv("NET_LOAD_ROUND_MS")) config.minimumRoundSeconds = std::atof(ms) / 1000.0;
    std::vector<std::unique_ptr<ServerThread>> servers;
    std::vector<uint16_t> ports;
    for (int k = 0; k < serverCount; ++k) {
      servers.push_back(std::make_unique<ServerThread>(RoomCatalogue(), config));
      std::string error;
      if (!servers.back()->Start(error)) {
        state.SkipWithError(error.c_str());
        return;
      }
      ports.push_back(servers.back()->port());
    }
    std::vector<Player> players(static_cast<size_t>(rooms) * kPlayersPerRoom);
    for (size_t i = 0; i < players.size(); ++i) {
      players[i].net = std::make_unique<NetClient>(RoomCatalogue());
      players[i].net->SetNickname("P" + std::to_string(i));
      players[i].phase = PhaseOf(i);
    }
    if (!SeatPlayers(players, ports, rooms)) {
      state.SkipWithError("players could not be seated");
      return;
    }

    double frameHz = ClientFrameHz();
    double start = Seconds(Clock::now());
    double warmUpEnd = start + kWarmUpSeconds, measureEnd = warmUpEnd + kMeasureSeconds;
    std::atomic<uint64_t> bytesAtStart{0}, bytesAtEnd{0};
    std::vector<std::thread> workers;
    std::vector<std::vector<double>> journeys(kWorkerThreads);
    size_t per = (players.size() + kWorkerThreads - 1) / kWorkerThreads;
    for (size_t from = 0; from < players.size(); from += per) {
      size_t to = std::min(players.size(), from + per);
      workers.emplace_back(Drive, std::ref(players), from, to, start, warmUpEnd, measureEnd, frameHz, load,
                           std::ref(bytesAtStart), std::ref(bytesAtEnd), std::ref(journeys[workers.size()]));
    }
    std::this_thread::sleep_until(Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(warmUpEnd))));
    std::vector<double> cpuStart;
    for (auto& server : servers) {
      cpuStart.push_back(server->CpuSeconds());
      // The latencies are those of the steady load, without the seating and warm-up.
      server->RestartLatencies();
    }
    std::this_thread::sleep_until(Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(measureEnd))));
    double cpu = 0.0, busiest = 0.0;
    for (size_t k = 0; k < servers.size(); ++k) {
      double used = servers[k]->CpuSeconds() - cpuStart[k];
      cpu += used;
      busiest = std::max(busiest, used);
    }
    for (auto& w : workers) w.join();
    uint64_t sent = 0;
    for (const Player& p : players) sent += p.sentInMeasure;
    players.clear();
    for (auto& server : servers) server->Stop();

    // The worst server's figures: a room is only as good as the server it is on.
    ServerStats total;
    double relayP50 = 0, relayP99 = 0, positionP50 = 0, positionP99 = 0;
    for (auto& server : servers) {
      const ServerStats& stats = server->server().stats();
      relayP50 = std::max(relayP50, stats.relayLatency.Percentile(0.50));
      relayP99 = std::max(relayP99, stats.relayLatency.Percentile(0.99));
      positionP50 = std::max(positionP50, stats.positionLatency.Percentile(0.50));
      positionP99 = std::max(positionP99, stats.positionLatency.Percentile(0.99));
      total.relayedCalls += stats.relayedCalls;
      total.relayedPositions += stats.relayedPositions;
      total.datagramsSent += stats.datagramsSent;
      total.datagramsReceived += stats.datagramsReceived;
      total.forgedMessages += stats.forgedMessages;
      total.staleMessages += stats.staleMessages;
      total.throttledMessages += stats.throttledMessages;
      total.malformedPackets += stats.malformedPackets;
      total.refusedCreations += stats.refusedCreations;
      total.evictedCalls += stats.evictedCalls;
    }
    state.counters["rooms"] = rooms;
    state.counters["servers"] = serverCount;
    state.counters["players"] = rooms * kPlayersPerRoom;
    state.counters["client_hz"] = frameHz;
    state.counters["server_cpu_%"] = 100.0 * busiest / kMeasureSeconds;
    state.counters["relay_p50_us"] = relayP50 * 1e6;
    state.counters["relay_p99_us"] = relayP99 * 1e6;
    std::vector<double> all;
    for (const auto& j : journeys) all.insert(all.end(), j.begin(), j.end());
    std::sort(all.begin(), all.end());
    auto journey = [&](double f) { return all.empty() ? 0.0 : all[std::min(all.size() - 1, static_cast<size_t>(f * all.size()))]; };
    state.counters["call_journey_p50_us"] = journey(0.50) * 1e6;
    state.counters["call_journey_p99_us"] = journey(0.99) * 1e6;
    state.counters["position_wait_p50_ms"] = positionP50 * 1e3;
    state.counters["position_wait_p99_ms"] = positionP99 * 1e3;
    state.counters["down_B/s/player"] = static_cast<double>(bytesAtEnd - bytesAtStart) /
                                        (kMeasureSeconds * rooms * kPlayersPerRoom);
    // Each call, creation, removal and position goes to the other 19 of its room.
    double delivered = static_cast<double>(sent) * (kPlayersPerRoom - 1);
    state.counters["sent/s/player"] = static_cast<double>(sent) / (kMeasureSeconds * rooms * kPlayersPerRoom);
    state.counters["cpu_ns/delivered"] = cpu / delivered * 1e9;
    state.counters["relayed_calls"] = static_cast<double>(total.relayedCalls);
    // Over the whole run, seating included: what the servers' sockets carried.
    state.counters["datagrams_sent"] = static_cast<double>(total.datagramsSent);
    state.counters["datagrams_received"] = static_cast<double>(total.datagramsReceived);
    state.counters["forged"] = static_cast<double>(total.forgedMessages);
    state.counters["stale"] = static_cast<double>(total.staleMessages);
    state.counters["throttled"] = static_cast<double>(total.throttledMessages);
    state.counters["malformed"] = static_cast<double>(total.malformedPackets);
    state.counters["refused_creations"] = static_cast<double>(total.refusedCreations);
    state.counters["evicted"] = static_cast<double>(total.evictedCalls);
  }
}

void BM_RoomServerLoad(benchmark::State& state) { RunLoad(state, static_cast<int>(state.range(0)), 1); }

// Arguments: rooms, servers.
void BM_RoomServerLoadAcrossServers(benchmark::State& state) {
  RunLoad(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_RoomServerLoadAcrossServers)
    ->Args({20, 1})->Args({40, 2})->Args({80, 4})
    ->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK(BM_RoomServerLoad)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The call mix of a match (kShotRate and below) at 1 to 20 rooms of one server.
void BM_RoomServerMatchLoad(benchmark::State& state) {
  RunLoad(state, static_cast<int>(state.range(0)), 1, Load::Match);
}
BENCHMARK(BM_RoomServerMatchLoad)->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// ---- the same load on skyfray-server processes behind one shared directory -----------------

constexpr double kRelayLimitMicros = 2000.0;
constexpr double kSweepWarmUpSeconds = 2.0;
constexpr double kSweepMeasureSeconds = 6.0;

double Quantile(std::vector<double> v, double f) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(f * static_cast<double>(v.size())))];
}

struct Trial {
  bool ran = false;
  const char* failure = "";
  double worstP99Micros = 0.0;  // the worst process's worst interval
  double cpuNsPerDelivered = 0.0;
  double callsRelayedShare = 0.0;  // relayed over sent: below 1, the clients fell behind
  double journeyP99Micros = 0.0;
  double cpuPercent = 0.0;  // all processes together, of one core
  std::vector<double> joins;
};

// `rooms` rooms of 20 over `processes` servers, each room created through server r % processes
// (the directory may place it elsewhere, and the client follows), its players joining at random.
Trial RunProcessTrial(int rooms, int processes, double frameHz) {
  Trial t;
  // A directory of its own, so that nothing of the last step's rooms is left in it.
  RedisProcess redis;
  if (!redis.running()) {
    t.failure = "redis-server did not start (scripts/setup installs it)";
    return t;
  }
  std::vector<std::unique_ptr<ServerProcess>> servers;
  std::vector<uint16_t> ports;
  for (int k = 0; k < processes; ++k) {
    servers.push_back(std::make_unique<ServerProcess>(std::vector<std::string>{
        "--directory", redis.url(), "--max-per-address", "4096", "--max-rooms", "200"}));
    if (servers.back()->port() == 0) {
      t.failure = "a server did not start";
      return t;
    }
    ports.push_back(servers.back()->port());
  }
  // Every server registered before the first room is placed.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::vector<Player> players(static_cast<size_t>(rooms) * kPlayersPerRoom);
  NetClient::Identity game{std::string(Product::kId), std::string(Product::kVersion)};
  for (size_t i = 0; i < players.size(); ++i) {
    players[i].net = std::make_unique<NetClient>(RoomCatalogue(), game);
    players[i].net->SetNickname("P" + std::to_string(i));
    players[i].phase = PhaseOf(i);
  }
  if (!SeatPlayers(players, ports, rooms, &t.joins)) {
    t.failure = "the players could not be seated";
    return t;
  }

  double start = Seconds(Clock::now());
  double warmUpEnd = start + kSweepWarmUpSeconds, measureEnd = warmUpEnd + kSweepMeasureSeconds;
  std::atomic<uint64_t> bytesAtStart{0}, bytesAtEnd{0};
  std::vector<std::thread> workers;
  std::vector<std::vector<double>> journeys(kWorkerThreads);
  size_t per = (players.size() + kWorkerThreads - 1) / kWorkerThreads;
  for (size_t from = 0; from < players.size(); from += per) {
    workers.emplace_back(Drive, std::ref(players), from, std::min(players.size(), from + per), start, warmUpEnd,
                         measureEnd, frameHz, Load::Synthetic, std::ref(bytesAtStart), std::ref(bytesAtEnd),
                         std::ref(journeys[workers.size()]));
  }
  auto until = [](double at) {
    std::this_thread::sleep_until(
        Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at))));
  };
  until(warmUpEnd);
  std::vector<double> cpuStart;
  for (auto& s : servers) cpuStart.push_back(s->CpuSeconds());
  until(measureEnd);
  double cpu = 0.0;
  for (size_t k = 0; k < servers.size(); ++k) cpu += servers[k]->CpuSeconds() - cpuStart[k];
  for (auto& w : workers) w.join();
  // Give the intervals that ended with the measure time to arrive.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  unsigned long long calls = 0;
  bool any = false;
  for (auto& s : servers) {
    for (const ServerProcess::Interval& i : s->intervals()) {
      // Only intervals wholly inside the measured seconds; their length is the server's.
      if (i.arrivedAt - ServerConfig().statsLogSeconds < warmUpEnd || i.arrivedAt > measureEnd + 0.2) continue;
      t.worstP99Micros = std::max(t.worstP99Micros, i.p99Micros);
      calls += i.calls;
      any = true;
    }
  }
  players.clear();
  for (auto& s : servers) s->Stop();
  if (!any) {
    t.failure = "no interval of the servers' log fell inside the measure";
    return t;
  }
  std::vector<double> all;
  for (const auto& j : journeys) all.insert(all.end(), j.begin(), j.end());
  t.journeyP99Micros = Quantile(all, 0.99) * 1e6;
  double delivered = kSweepMeasureSeconds * rooms * kPlayersPerRoom * (kPositionRate + kCallRate) * (kPlayersPerRoom - 1);
  t.cpuNsPerDelivered = cpu / delivered * 1e9;
  t.cpuPercent = 100.0 * cpu / kSweepMeasureSeconds;
  // The intervals cover a little less than the measure; this is a health check, not a figure.
  size_t counted = 0;
  for (auto& s : servers) {
    for (const ServerProcess::Interval& i : s->intervals())
      if (i.arrivedAt - ServerConfig().statsLogSeconds >= warmUpEnd && i.arrivedAt <= measureEnd + 0.2) ++counted;
  }
  double expected = static_cast<double>(counted) / processes * ServerConfig().statsLogSeconds * rooms * kPlayersPerRoom * kCallRate;
  t.callsRelayedShare = expected > 0.0 ? static_cast<double>(calls) / expected : 0.0;
  t.ran = true;
  return t;
}

// Rooms per machine before the relay's p99 inside a server passes 2 ms, over 1, 2 or 4
// skyfray-server processes sharing a Redis directory started here. The rooms grow by 10 per
// process a step; a step stops the sweep when a server passes the limit, when the clients
// (all in this process) cannot keep their send rates, or at NET_LOAD_MAX_PLAYERS players
// (default 2000), the most this benchmark's clients drive on a shared machine. Clients
// service at 60 frames a second, as the game does (NET_LOAD_CLIENT_HZ changes it).
void BM_RoomServerProcesses(benchmark::State& state) {
  Log::SetMinimumLevel(Log::Level::Error);
  int processes = static_cast<int>(state.range(0));
  const char* cap = std::getenv("NET_LOAD_MAX_PLAYERS");
  int maxRooms = (cap ? std::atoi(cap) : 2000) / kPlayersPerRoom;
  double frameHz = std::getenv("NET_LOAD_CLIENT_HZ") ? ClientFrameHz() : 60.0;
  for (auto _ : state) {
    int held = 0, limitedBy = 0;  // 1: the relay passed 2 ms; 2: the clients; 3: the player cap
    Trial atHeld, last;
    for (int rooms = 20 * processes; ; rooms += 10 * processes) {
      if (rooms > maxRooms) {
        limitedBy = 3;
        break;
      }
      double loadBefore = 0.0;
      getloadavg(&loadBefore, 1);
      last = RunProcessTrial(rooms, processes, frameHz);
      std::fprintf(stderr, "  %d process(es), %d rooms: relay p99 %.0f us, %.0f%% of a core, %.0f ns/delivered, "
                   "%.0f%% of calls relayed, load %.1f %s\n",
                   processes, rooms, last.worstP99Micros, last.cpuPercent, last.cpuNsPerDelivered,
                   100.0 * last.callsRelayedShare, loadBefore, last.failure);
      if (!last.ran || last.callsRelayedShare < 0.95) {
        limitedBy = 2;
        break;
      }
      if (last.worstP99Micros > kRelayLimitMicros) {
        limitedBy = 1;
        break;
      }
      held = rooms;
      atHeld = last;
    }
    double load = 0.0;
    getloadavg(&load, 1);
    state.counters["processes"] = processes;
    state.counters["rooms_held"] = held;
    state.counters["limited_by"] = limitedBy;
    state.counters["relay_p99_us_at_held"] = atHeld.worstP99Micros;
    state.counters["cpu_ns/delivered_at_held"] = atHeld.cpuNsPerDelivered;
    state.counters["cpu_%_at_held"] = atHeld.cpuPercent;
    state.counters["call_journey_p99_us_at_held"] = atHeld.journeyP99Micros;
    state.counters["seating_join_p50_ms"] = Quantile(atHeld.joins, 0.50) * 1e3;
    state.counters["seating_join_p99_ms"] = Quantile(atHeld.joins, 0.99) * 1e3;
    state.counters["machine_load_1min"] = load;
  }
}
BENCHMARK(BM_RoomServerProcesses)->Arg(1)->Arg(2)->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The decoder on a typical server packet: twenty positions.
void BM_DecodePositions(benchmark::State& state) {
  WireCodec codec(RoomCatalogue());
  wire::Positions batch;
  for (int i = 0; i < 19; ++i)
    batch.entries.push_back({protocol::FirstViewOf(i + 1), {1.5f * i, -2.0f, 0}, glm::angleAxis(0.3f * i, glm::vec3(0, 0, 1)), false, {}});
  std::vector<uint8_t> bytes;
  codec.Encode(wire::ServerMessage(batch), bytes);
  std::vector<wire::ServerMessage> out;
  for (auto _ : state) benchmark::DoNotOptimize(codec.DecodeServerPacket(bytes.data(), bytes.size(), out));
  state.counters["packet_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_DecodePositions);

}  // namespace

BENCHMARK_MAIN();
