// The room's pickups across master hand-overs, between real processes: a skyfray-server on a
// free loopback port and headless --bot clients, the oldest of which (the master) leaves at
// a random moment and a newcomer takes its seat. The pace of the pickups is read from the
// bots' logs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "ServerProcess.h"
#include "TempFolder.h"
#include "support/PickupRoom.h"

namespace fs = std::filesystem;

namespace {

// The shipped data: pickups 8 s apart on average, 5 to 10 whole seconds.
constexpr int kTimeBetweenSpawns = 8;

TEST(PickupHandover, TheNextMasterKeepsThePickupsAndTheirPaceWithNoneLostOrDoubled) {
  TempFolder temp("skyfray-handover");
  ASSERT_FALSE(temp.path().empty());
  const fs::path& folder = temp.path();
  {
    ServerProcess server;
    ASSERT_NE(server.port(), 0) << server.firstLine();
    PickupRoom room(std::string(SKYFRAY_BINARY_DIR) + "/skyfray", server.port(), folder);
    auto placedBy = [&](int bot, double after) {
      for (const auto& e : room.events)
        if (e.kind == PickupRoom::Event::Kind::Placed && e.bot == bot && e.at > after) return true;
      return false;
    };
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(room.StartAndJoin());
    ASSERT_TRUE(room.WatchUntil([&] { return placedBy(0, 0.0); }, 20.0));

    std::mt19937 random(19);
    std::vector<double> leaves;
    const int handovers = 3;
    for (int master = 0; master < handovers; ++master) {
      room.Watch(std::uniform_real_distribution<double>(0.0, kTimeBetweenSpawns + 2.0)(random));
      leaves.push_back(room.Now());
      room.Leave(master);
      ASSERT_TRUE(room.StartAndJoin());
      ASSERT_TRUE(room.WatchUntil([&] { return placedBy(master + 1, leaves.back()); }, 20.0))
          << "bot " << master + 1 << " never placed a pickup as master";
    }
    room.Watch(1.0);

    std::string timeline;
    for (double l : leaves) timeline += "leave " + std::to_string(l) + "\n";
    for (const auto& e : room.events)
      timeline += std::to_string(e.at) + (e.kind == PickupRoom::Event::Kind::Placed ? " placed by " : " took over by ") +
                  std::to_string(e.bot) + "\n";
    SCOPED_TRACE(timeline);
    HandoverFigure f = MeasureHandovers(room.events, leaves, kTimeBetweenSpawns - 3 - 0.5);
    EXPECT_EQ(f.takeOvers, handovers);
    EXPECT_EQ(f.lost, 0);
    EXPECT_EQ(f.doubled, 0);
    // A clean leave hands over at once: the next pickup comes within one wait of the leave.
    // Counted from the last pickup seen, a gap may hold two waits, when the old master placed
    // one just before it went (and its log line may not have made it out).
    EXPECT_LE(f.longestResume, kTimeBetweenSpawns + 2 + 1.0);
    EXPECT_LE(f.longestAcross, 2 * (kTimeBetweenSpawns + 2) + 1.0);
    EXPECT_GE(f.shortestSteady, kTimeBetweenSpawns - 3 - 0.5);
    EXPECT_LE(f.longestSteady, kTimeBetweenSpawns + 2 + 0.5);
    // What was on screen stayed: each new master took over the pickups of the old one, and
    // never more than one a pickup point.
    EXPECT_GT(f.inherited, 0);
    for (const auto& e : room.events) EXPECT_LE(e.inherited, 9);
  }
}

}  // namespace
