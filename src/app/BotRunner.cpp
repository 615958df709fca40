#include "app/BotRunner.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/BotPilot.h"
#include "app/BotReport.h"
#include "app/RoomJoiner.h"
#include "frontend/UpgradeButton.h"
#include "online/MultiplayerPlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/net/client/NetworkService.h"

namespace {

constexpr const char* kOnlineScene = "FFA";
// Frames run after leaving, so that the goodbye reaches the server before the process ends.
constexpr int kGoodbyeFrames = 10;
constexpr double kSecondsDead = 2.0;

std::string BotName(const Options& options) {
  if (!options.name.empty()) return options.name;
  return std::string(BotReport::kBotPrefix) + " " + std::to_string(getpid() % 10000);
}

// Tests spend reload points to fly the fastest gun the upgrades allow.
void SpendReloadPoints(int points, bool& spent) {
  MultiplayerPlayer* me = MultiplayerPlayer::instance.get();
  if (spent || points == 0 || !me || !me->reloadUpgrade || me->life() != ComponentLife::Started) return;
  me->reloadUpgrade->upgradePoints = points;
  me->Upgrade();
  spent = true;
  Log::Info("reload points " + std::to_string(points) + ": a shot every " + std::to_string(me->reload) + " s");
}

// A dead bot looks at its game-over screen a moment and plays again, as a player would.
void PlayAgainWhenDead(double time, double& diedAt) {
  MultiplayerPlayer* me = MultiplayerPlayer::instance.get();
  if (!me || !me->dead) {
    diedAt = -1.0;
    return;
  }
  if (diedAt < 0.0) diedAt = time;
  if (time - diedAt >= kSecondsDead) {
    me->Restart();
    diedAt = -1.0;
  }
}

}  // namespace

int BotRunner::Run(Engine& engine, const Options& options) {
  NetworkService* service = NetworkService::Find();
  if (!service) return 1;
  RoomJoiner joiner(*service, BotName(options), kOnlineScene);
  joiner.botFill = options.botFill;
  joiner.Begin();
  HeadlessRunner runner(engine, options.frameTime);
  BotPilot pilot;
  BotReport report;
  bool pointsSpent = false;
  uint64_t frames = options.frames.value_or(UINT64_MAX);
  auto start = std::chrono::steady_clock::now();
  auto frameLength = std::chrono::duration<double>(options.frameTime);
  double time = 0.0;
  double diedAt = -1.0;
  for (uint64_t i = 0; i < frames && !Application::quitRequested(); ++i) {
    pilot.Steer(runner.input(), time);
    runner.Step();
    time += options.frameTime;
    SpendReloadPoints(options.botReloadPoints, pointsSpent);
    PlayAgainWhenDead(time, diedAt);
    // Game time: an interstitial after a death holds the game, and bullets with it.
    report.Observe(*service, Time::timeAsDouble());
    std::this_thread::sleep_until(start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              frameLength * static_cast<double>(i + 1)));
  }
  if (!options.statusFile.empty() && !report.Write(options.statusFile)) {
    std::fprintf(stderr, "skyfray: cannot write the status file %s\n", options.statusFile.c_str());
    return 1;
  }
  service->LeaveRoom();
  for (int i = 0; i < kGoodbyeFrames; ++i) {
    runner.Step();
    std::this_thread::sleep_for(frameLength);
  }
  return 0;
}
