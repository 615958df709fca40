// The launch counter and the review prompt: offered from the second run on and never after
// the player accepted, one manager and one count per run however often the menu is visited,
// and an accepted prompt that stays accepted whatever the store page does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/LaunchManager.h"
#include "content/menu/ReviewPrompt.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/settings/Settings.h"

namespace {

// One program run: a "Menu" built the way the game builds it, visited `menuVisits` times,
// `accept` pressing the prompt's accept control, then a quit. Returns whether the prompt
// was offered.
bool RunProgram(int menuVisits = 1, bool accept = false) {
  Engine engine;
  HeadlessRunner runner(engine);
  engine.RegisterScene("Menu", [] { BuildReviewPrompt(); });
  bool offered = false;
  for (int visit = 0; visit < menuVisits; ++visit) {
    engine.LoadSceneNow("Menu");
    runner.Step(2);
    LaunchManager* manager = LaunchManager::instance.get();
    if (!manager) return false;
    offered = offered || (manager->prompter && manager->prompter->activeSelf());
    if (accept && offered) manager->SetupReview();
  }
  engine.Quit();
  return offered;
}

class LaunchManagerTest : public testing::Test {
 protected:
  LaunchManagerTest() {
    Settings::UseInMemory();
    previous_ = Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return false;  // the page never opens: the prompt must stay answered all the same
    });
  }
  ~LaunchManagerTest() override { Application::SetUrlOpener(std::move(previous_)); }

  std::vector<std::string> opened;

 private:
  Application::UrlOpener previous_;
};

TEST_F(LaunchManagerTest, OfferedFromTheSecondRunOnUntilAcceptedAndEachQuitCountsOnce) {
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(Settings::GetInt(LaunchManager::kTimesLaunchedKey), 2) << "the first quit stores the default 1 plus 1";
  // Three menu visits in one run: one manager, one offer, one count.
  EXPECT_TRUE(RunProgram(3));
  EXPECT_EQ(Settings::GetInt(LaunchManager::kTimesLaunchedKey), 3);
  EXPECT_TRUE(RunProgram());
  EXPECT_TRUE(RunProgram(1, true));
  EXPECT_EQ(Settings::GetInt(LaunchManager::kReviewedKey), 1);
  EXPECT_FALSE(RunProgram());
  EXPECT_FALSE(RunProgram());
  EXPECT_EQ(Settings::GetInt(LaunchManager::kTimesLaunchedKey), 7);
  EXPECT_TRUE(opened.empty()) << "no store page is set, so nothing opens";
}

TEST_F(LaunchManagerTest, TheManagerSurvivesTheMenuAndASecondQuitNoticeAddsNothing) {
  Engine engine;
  HeadlessRunner runner(engine);
  engine.RegisterScene("Menu", [] { BuildReviewPrompt(); });
  engine.RegisterScene("Run", [] {});
  engine.LoadSceneNow("Menu");
  runner.Step();
  LaunchManager* manager = LaunchManager::instance.get();
  engine.LoadScene("Run");
  runner.Step(2);
  ASSERT_TRUE(LaunchManager::instance);
  EXPECT_EQ(LaunchManager::instance.get(), manager);
  EXPECT_TRUE(manager->prompter) << "the prompt lives on the persistent object";
  manager->OnApplicationQuit();
  manager->OnApplicationQuit();
  engine.Quit();
  EXPECT_EQ(Settings::GetInt(LaunchManager::kTimesLaunchedKey), 2);
}

TEST_F(LaunchManagerTest, AcceptingMarksReviewedFirstAndOpensOnlyAWebAddress) {
  struct Case {
    const char* page;
    std::vector<std::string> opened;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"file:///etc/passwd", {}},
      {"https://example.org/skyfray", {"https://example.org/skyfray"}},
  };
  for (const Case& c : cases) {
    Settings::UseInMemory();
    opened.clear();
    Settings::SetString(LaunchManager::kStorePageKey, c.page);
    Settings::SetInt(LaunchManager::kTimesLaunchedKey, 2);
    EXPECT_TRUE(RunProgram(1, true)) << c.page;
    EXPECT_EQ(Settings::GetInt(LaunchManager::kReviewedKey), 1) << c.page;
    EXPECT_EQ(opened, c.opened) << c.page;
  }
}

}  // namespace
