// Online matches between real processes: a skyfray-server on a free loopback port and
// headless --bot clients, observed through their status files and the server's summary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "BotProcess.h"
#include "TempFolder.h"
#include "ServerProcess.h"
#include "platform/settings/SqliteSettingsStore.h"
#include "shared/Product.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The players a status file lists, by nickname.
std::map<std::string, nlohmann::json> PlayersOf(const nlohmann::json& status) {
  std::map<std::string, nlohmann::json> out;
  if (!status.contains("players")) return out;
  for (const auto& p : status["players"]) out[p["nickname"].get<std::string>()] = p;
  return out;
}

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class OnlineMatch : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.empty());
    ASSERT_NE(server_.port(), 0) << server_.firstLine();
  }

  // A stored skin for the bot of this name, as the hangar would have left it.
  void GiveSkin(const std::string& name, const std::string& skin) {
    fs::path data = folder_ / ("data-" + name);
    fs::create_directories(data);
    auto opened = SqliteSettingsStore::Open(data, Product::kStoreMark);
    ASSERT_TRUE(opened.store);
    opened.store->SetString("Skin", skin);
  }

  // The server's count of messages refused for the rate, from its summary when it stops.
  long Throttled() {
    server_.Stop();
    const std::string& line = server_.lastLine();
    auto at = line.find("throttled ");
    return at == std::string::npos ? -1 : std::stol(line.substr(at + 10));
  }

  ServerProcess server_;
  TempFolder temp_{"skyfray-online"};
  const fs::path folder_ = temp_.path();
};

TEST_F(OnlineMatch, TwoBotsMeetInOneRoomSeeEachOtherAndEachOthersShots) {
  BotProcess a(folder_, server_.port(), "Bot A", 600);
  Pause(0.7);  // one room: the second joins the first's rather than racing it to create one
  BotProcess b(folder_, server_.port(), "Bot B", 540);
  ASSERT_EQ(a.Wait(), 0);
  ASSERT_EQ(b.Wait(), 0);
  nlohmann::json sa = a.Status(), sb = b.Status();
  ASSERT_FALSE(sa.is_discarded());
  ASSERT_FALSE(sb.is_discarded());
  EXPECT_EQ(sa["room"], sb["room"]);
  EXPECT_EQ(sa["room"].get<std::string>().rfind("Room ", 0), 0u) << sa["room"];
  for (auto* status : {&sa, &sb}) {
    auto players = PlayersOf(*status);
    ASSERT_EQ(players.size(), 2u) << status->dump();
    for (const char* name : {"Bot A", "Bot B"}) {
      EXPECT_TRUE(players[name]["bot"].get<bool>()) << name;
      EXPECT_EQ(players[name]["skin"], "Airplane") << name;
    }
    // Every copy of every bullet ends by itself within its lifetime, here or at the edges.
    EXPECT_LE((*status)["longestBulletSeconds"].get<double>(), 5.05);
    EXPECT_EQ((*status)["pickups"]["seen"], 0);
  }
  // Each saw bullets of the other: shots made on one device appear on the other.
  EXPECT_GT(PlayersOf(sa)["Bot B"]["bullets"].get<int>(), 0) << sa.dump();
  EXPECT_GT(PlayersOf(sb)["Bot A"]["bullets"].get<int>(), 0) << sb.dump();
  EXPECT_EQ(Throttled(), 0);
}

TEST_F(OnlineMatch, ALateJoinerSeesTheSkinsOfThoseStillThereAndNothingOfThoseWhoLeft) {
  GiveSkin("Bot A", "Hornet");
  GiveSkin("Bot B", "Viking");
  GiveSkin("Bot D", "Roomba");
  BotProcess a(folder_, server_.port(), "Bot A", 900);
  Pause(0.7);
  BotProcess b(folder_, server_.port(), "Bot B", 840);
  Pause(0.3);
  {
    // Plays a while and leaves before the late joiner comes.
    BotProcess d(folder_, server_.port(), "Bot D", 120);
    ASSERT_EQ(d.Wait(), 0);
    EXPECT_EQ(PlayersOf(d.Status())["Bot A"]["skin"], "Hornet");
  }
  Pause(3.0);
  BotProcess c(folder_, server_.port(), "Bot C", 180);
  nlohmann::json sc = c.Status();
  auto seen = PlayersOf(sc);
  ASSERT_EQ(seen.size(), 3u) << sc.dump();
  EXPECT_EQ(seen["Bot A"]["skin"], "Hornet");
  EXPECT_EQ(seen["Bot B"]["skin"], "Viking");
  EXPECT_EQ(seen["Bot C"]["skin"], "Airplane");
  EXPECT_EQ(seen.count("Bot D"), 0u);
  EXPECT_LE(sc["longestBulletSeconds"].get<double>(), 5.05);
  a.Wait();
  b.Wait();
}

// The fastest legal gun is the minigun with all eight reload points. Two such bots fight for
// a minute of game time (the bots keep to the wall clock) and the server throttles nothing.
TEST_F(OnlineMatch, TheFastestGunFiredForAMinuteIsNeverThrottled) {
  std::vector<std::string> fastest = {"--gun", "Minigun", "--bot-reload-points", "8"};
  BotProcess a(folder_, server_.port(), "Bot A", 3660, fastest);
  Pause(0.7);
  BotProcess b(folder_, server_.port(), "Bot B", 3600, fastest);
  ASSERT_EQ(a.Wait(), 0);
  ASSERT_EQ(b.Wait(), 0);
  auto sa = PlayersOf(a.Status()), sb = PlayersOf(b.Status());
  // Both fired most of the minute: a few hundred shots each, counted where they landed. The
  // bullets hurt now, and each death costs a bot a couple of seconds on its game-over screen.
  EXPECT_GT(sa["Bot A"]["bullets"].get<int>(), 200);
  EXPECT_GT(sb["Bot B"]["bullets"].get<int>(), 200);
  EXPECT_GT(sb["Bot A"]["bullets"].get<int>(), 200);
  EXPECT_EQ(Throttled(), 0);
}

}  // namespace

namespace {

// Three cannon bots fight for a while and play again after each death. Every kill is
// credited once: what the killers counted on their own devices adds up to the deaths that a
// bot present throughout saw, give or take the one death that may be in flight at the end.
TEST_F(OnlineMatch, ThreeBotsFightAndEveryDeathIsCreditedOnce) {
  std::vector<std::string> cannon = {"--gun", "Cannon", "--bot-reload-points", "8"};
  BotProcess a(folder_, server_.port(), "Bot A", 1500, cannon);
  Pause(0.7);
  BotProcess b(folder_, server_.port(), "Bot B", 1440, cannon);
  Pause(0.3);
  BotProcess c(folder_, server_.port(), "Bot C", 1380, cannon);
  ASSERT_EQ(c.Wait(), 0);
  ASSERT_EQ(b.Wait(), 0);
  ASSERT_EQ(a.Wait(), 0);
  auto sa = PlayersOf(a.Status()), sb = PlayersOf(b.Status()), sc = PlayersOf(c.Status());
  int kills = sa["Bot A"]["kills"].get<int>() + sb["Bot B"]["kills"].get<int>() + sc["Bot C"]["kills"].get<int>();
  int deaths = 0;
  for (const char* name : {"Bot A", "Bot B", "Bot C"}) deaths += sa[name]["deaths"].get<int>();
  EXPECT_GT(deaths, 0) << "bullets hurt and airplanes die";
  EXPECT_GE(kills, deaths - 2) << a.Status().dump();
  EXPECT_LE(kills, deaths) << "no death credited twice";
  EXPECT_EQ(Throttled(), 0);
}

}  // namespace
