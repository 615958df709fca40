/*
 * Flies the real game scene once for each gun name, with in-memory settings and null audio output.
 * The fixture installs the systems, then the test registers the content, loads the scene and
 * steers by pointer input. After 240 frames it reads the live airplane to see that it holds the
 * chosen gun, has climbed, has fired and is unhurt.
 */
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameScene.h"
#include "core/Airplane.h"
#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"
#include "support/EngineTest.h"

namespace {

// The real scene, as the game builds it, flown for a while with each gun.
class GameSceneTest : public EngineTest, public testing::WithParamInterface<const char*> {
 protected:
  GameSceneTest() {
    Settings::UseInMemory();
    Log::SetMinimumLevel(Log::Level::Error);  // missing art in a bare build only warns
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    EventSystem::Install(engine);
    AudioSystem::Install(engine, AudioSystem::Output::Null);
  }
  ~GameSceneTest() override { Log::SetMinimumLevel(Log::Level::Info); }
};

TEST_P(GameSceneTest, FliesAndFiresEveryGun) {
  Options options;
  options.world = "Atlantis";
  options.gun = GetParam();
  RegisterContent(engine, options);
  engine.LoadSceneNow(kGameSceneName);
  ASSERT_TRUE(Game::instance);
  ASSERT_TRUE(Airplane::instance);
  ASSERT_TRUE(Bootstrapper::instance);
  EXPECT_EQ(Bootstrapper::instance->chosenWorld, "Atlantis");

  input().MoveTo({1400.0f, 900.0f});
  input().Press();
  Step(240);
  Airplane* plane = Airplane::instance.get();
  EXPECT_EQ(plane->currentGun->name, GetParam());
  EXPECT_GT(plane->transform()->position().y, 0.5f);  // followed the pointer upward
  EXPECT_GE(engine.FindWithTag("PlayerBullet").size(), 1u);
  EXPECT_FLOAT_EQ(plane->health, 100.0f);
  // Static state outlasts the engine of one test, so the gun is cleared for the next.
  Airplane::gunOverride.clear();
}

// Without a name function the tests are numbered by position, so the Minigun run ends in /1.
INSTANTIATE_TEST_SUITE_P(Guns, GameSceneTest, testing::Values("Pistol", "Minigun", "Cannon"));

}  // namespace
