// SIGINT and SIGTERM end a run as the window's close button does: the loop stops after the
// frame, and the quit moment reaches the components (the launch counter counts the run).
#include "app/QuitSignals.h"

#include <gtest/gtest.h>

#include <csignal>

#include "ads/LaunchManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HeadlessRunner.h"
#include "platform/settings/Settings.h"

namespace {

TEST(QuitSignals, EachSignalEndsTheRunCleanlyAndTheQuitIsCounted) {
  for (int signal : {SIGINT, SIGTERM}) {
    Settings::UseInMemory();
    Engine engine;
    HeadlessRunner runner(engine);
    QuitSignals::Install();
    GameObject::Create(LaunchManager::kObjectName)->AddComponent<LaunchManager>();
    runner.Step(3);
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_TRUE(Application::quitRequested()) << signal;
    EXPECT_LT(runner.Run(1000), 2u) << "the loop stops at once";
    engine.Quit();
    EXPECT_EQ(Settings::GetInt(LaunchManager::kTimesLaunchedKey), 2) << signal;
    QuitSignals::Uninstall();
  }
}

}  // namespace
