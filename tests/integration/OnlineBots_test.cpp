// Bots that fill a free-for-all room, between real processes: a skyfray-server on a free
// loopback port, headless --bot game clients (the one that makes the room flies its bots),
// and a plain client of the test's in the room, which watches what everyone is sent.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BotProcess.h"
#include "TempFolder.h"
#include "GameClients.h"
#include "ServerProcess.h"
#include "shared/RoomCatalogue.h"

namespace fs = std::filesystem;

namespace {

void Pause(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// What the watcher knows of the room's airplanes: each one's first view, its owner, and the
// places it has been sent to since the watcher last forgot them.
class Watcher {
 public:
  explicit Watcher(TestClient& c) : c_(c), template_(RoomCatalogue().FindTemplate(kPlayerTemplate)) {}

  // Reads the events that came since the last look.
  void Look() {
    for (; read_ < c_.events.size(); ++read_) {
      const NetEvent& e = c_.events[read_];
      if (auto* m = std::get_if<wire::ObjectCreated>(&e); m && static_cast<int>(m->templateIndex) == template_)
        airplanes_[m->firstView] = m->owner;
      if (auto* m = std::get_if<wire::ObjectDestroyed>(&e)) {
        if (airplanes_.erase(m->view)) gone_.insert(m->view);
      }
      if (auto* m = std::get_if<wire::Positions>(&e)) {
        for (const auto& entry : m->entries) {
          if (airplanes_.count(entry.view)) places_[entry.view].insert({entry.position.x, entry.position.y});
        }
      }
    }
  }
  int airplanes() const { return static_cast<int>(airplanes_.size()); }
  // The airplanes of bots, by first view.
  std::set<int32_t> BotAirplanes() const {
    std::set<int32_t> out;
    for (const auto& [view, owner] : airplanes_) {
      const wire::PlayerInfo* p = c_.net.FindPlayer(owner);
      if (p && p->bot) out.insert(view);
    }
    return out;
  }
  int People() const {
    int n = 0;
    for (const auto& p : c_.net.players()) n += !p.bot;
    return n;
  }
  int Bots() const { return static_cast<int>(c_.net.players().size()) - People(); }
  bool Gone(int32_t view) const { return gone_.count(view) > 0; }
  // Whether each of these airplanes was sent to more than `places` different places.
  bool AllMoved(const std::set<int32_t>& views, size_t places) const {
    for (int32_t v : views) {
      auto it = places_.find(v);
      if (it == places_.end() || it->second.size() <= places) return false;
    }
    return true;
  }
  void ForgetPlaces() { places_.clear(); }
  // How many places each of `views` was seen at, for a failure's message.
  std::string Places(const std::set<int32_t>& views) const {
    std::string out;
    for (int32_t v : views) {
      auto it = places_.find(v);
      out += " " + std::to_string(v) + ":" + std::to_string(it == places_.end() ? 0 : it->second.size());
    }
    return out;
  }

 private:
  TestClient& c_;
  int template_;
  size_t read_ = 0;
  std::map<int32_t, int32_t> airplanes_;
  std::set<int32_t> gone_;
  std::map<int32_t, std::set<std::pair<float, float>>> places_;
};

class OnlineBots : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.empty());
    ASSERT_NE(server_.port(), 0) << server_.firstLine();
  }

  // The watcher joins the room the first bot made.
  bool WatcherJoins() {
    for (int tries = 0; tries < 20 && !watcher_.net.inRoom(); ++tries) {
      if (!watcher_.net.isConnected() && !clients_.Connect(watcher_)) return false;
      int failures = watcher_.Count<wire::JoinFailed>();
      watcher_.net.JoinRandomRoom();
      clients_.Until([&] { return watcher_.net.inRoom() || watcher_.Count<wire::JoinFailed>() > failures; });
      if (!watcher_.net.inRoom()) Pause(0.25);
    }
    return watcher_.net.inRoom();
  }
  bool Until(const std::function<bool()>& done, double seconds) {
    return clients_.Until([&] {
      look_.Look();
      return done();
    }, seconds);
  }
  // A count from the server's summary when it stops ("forged", "throttled").
  long Counted(const std::string& what) {
    if (!stopped_) server_.Stop();
    stopped_ = true;
    const std::string& line = server_.lastLine();
    auto at = line.find(what + " ");
    return at == std::string::npos ? -1 : std::stol(line.substr(at + what.size() + 1));
  }

  ServerProcess server_;
  bool stopped_ = false;
  TempFolder temp_{"skyfray-bots"};
  const fs::path folder_ = temp_.path();
  GameClients clients_{server_.port()};
  TestClient& watcher_ = clients_.Add("Watcher");
  Watcher look_{watcher_};
};

// A fill of seven with the watcher in the room: the one player who flies and six bots, each
// in an airplane that flies. Every player who comes takes a bot's place; the airplanes stay six.
TEST_F(OnlineBots, ARoomOfOnePlayerAndBotsKeepsSixAirplanesAndBotsMakeWayForPeople) {
  BotProcess a(folder_, server_.port(), "Bot A", 1200, {"--bot-fill", "7"});
  Pause(1.0);
  ASSERT_TRUE(WatcherJoins());
  ASSERT_TRUE(Until([&] { return look_.airplanes() == 6 && look_.BotAirplanes().size() == 5; }, 10.0))
      << look_.airplanes() << " airplanes";
  EXPECT_EQ(look_.People(), 2);
  EXPECT_EQ(look_.Bots(), 5);
  for (const auto& p : watcher_.net.players()) {
    if (p.bot) {
      EXPECT_EQ(p.nickname.rfind("Bot ", 0), 0u) << p.nickname;
    }
  }
  std::set<int32_t> bots = look_.BotAirplanes();
  EXPECT_TRUE(Until([&] { return look_.AllMoved(bots, 5); }, 5.0)) << "every bot flies";

  BotProcess b(folder_, server_.port(), "Bot B", 600);
  ASSERT_TRUE(Until([&] { return look_.People() == 3; }, 10.0));
  EXPECT_TRUE(Until([&] { return look_.Bots() == 4 && look_.airplanes() == 6 && look_.BotAirplanes().size() == 4; }, 5.0))
      << look_.Bots() << " bots, " << look_.airplanes() << " airplanes";
  BotProcess c(folder_, server_.port(), "Bot C", 400);
  ASSERT_TRUE(Until([&] { return look_.People() == 4; }, 10.0));
  EXPECT_TRUE(Until([&] { return look_.Bots() == 3 && look_.airplanes() == 6; }, 5.0))
      << look_.Bots() << " bots, " << look_.airplanes() << " airplanes";
  EXPECT_EQ(a.Wait(), 0);
  EXPECT_EQ(b.Wait(), 0);
  EXPECT_EQ(c.Wait(), 0);
  // The bots' traffic is what a person's client would send, and no more than one sends.
  EXPECT_EQ(Counted("forged"), 0);
  EXPECT_EQ(Counted("throttled"), 0);
}

// The master's process ends without a word; the next player becomes master and flies every
// bot on: no bot airplane goes, each goes on moving, and the seat the master left gets a bot.
TEST_F(OnlineBots, AMasterHandOverKeepsEveryBotFlying) {
  BotProcess a(folder_, server_.port(), "Bot A", 6000, {"--bot-fill", "7"});
  Pause(1.0);
  BotProcess b(folder_, server_.port(), "Bot B", 1800);
  // B must be in before the watcher: the master role goes to the one who came first, and the
  // watcher flies nothing.
  Pause(2.0);
  ASSERT_TRUE(WatcherJoins());
  ASSERT_TRUE(Until([&] { return look_.People() == 3 && look_.airplanes() == 6 && look_.BotAirplanes().size() == 4; }, 10.0))
      << look_.People() << " people, " << look_.airplanes() << " airplanes";
  std::set<int32_t> bots = look_.BotAirplanes();
  int32_t first = watcher_.net.masterNumber();
  int32_t next = 0;
  for (const auto& p : watcher_.net.players()) {
    if (!p.bot && p.number != first && next == 0) next = p.number;
  }
  ASSERT_NE(next, watcher_.net.localNumber()) << "B came in after the watcher";

  a.Kill();
  ASSERT_TRUE(Until([&] { return watcher_.net.masterNumber() == next; }, 15.0)) << "the server saw the master go";
  look_.ForgetPlaces();
  EXPECT_TRUE(Until([&] { return look_.AllMoved(bots, 5); }, 10.0)) << "the new master flies the bots on;" << look_.Places(bots);
  for (int32_t view : bots) EXPECT_FALSE(look_.Gone(view)) << "bot airplane " << view;
  // Once the server stops holding the master's seat for its return, the seat goes to a bot,
  // which the new master gives an airplane.
  EXPECT_TRUE(Until([&] { return look_.Bots() == 5 && look_.BotAirplanes().size() == 5 && look_.airplanes() == 6; }, 20.0))
      << look_.Bots() << " bots, " << look_.airplanes() << " airplanes";
  EXPECT_EQ(b.Wait(), 0);
  EXPECT_EQ(Counted("forged"), 0);
  EXPECT_EQ(Counted("throttled"), 0);
}

}  // namespace
