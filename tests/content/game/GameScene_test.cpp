/*
 * Loads the real game scene with null audio output and in-memory settings, then steps it to see
 * how its parts work together. One test flies with the gun named in the options and checks the
 * held gun, its bullets and its flash; the other hurts the airplane and checks its cracks and
 * smoke. Systems are added first, then content is registered, then the scene is loaded, and only
 * after that do the live instances exist to be checked.
 */
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/game/GameScene.h"
#include "core/Airplane.h"
#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "core/HealthCracks.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SpriteRenderer.h"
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
  ContentOptions options;
  options.world = "Atlantis";
  options.gun = GetParam();
  RegisterContent(engine, options);
  engine.LoadSceneNow(kGameSceneName);
  ASSERT_TRUE(Game::instance);
  ASSERT_TRUE(Airplane::instance);
  ASSERT_TRUE(Bootstrapper::instance);
  EXPECT_EQ(Bootstrapper::instance->chosenWorld, "Atlantis");

  input().MoveTo({1400.0f, 900.0f});
  // The press is never followed by a release, so the pointer stays down through all 240 frames.
  input().Press();
  Step(240);
  Airplane* plane = Airplane::instance.get();
  EXPECT_EQ(plane->currentGun->name, GetParam());
  EXPECT_GT(plane->transform()->position().y, 0.5f);  // followed the pointer upward
  EXPECT_GE(engine.FindWithTag("PlayerBullet").size(), 1u);
  EXPECT_FLOAT_EQ(plane->health, 100.0f);

  // The one flash template shows the held gun's own look.
  GameObject* flash = Instantiate(plane->muscleFlash);
  for (Transform* child : flash->transform()->children()) {
    // For "Cannon" only the child named "Cannon Flash" may be active, and each other child must be
    // off.
    EXPECT_EQ(child->gameObject()->activeSelf(), child->gameObject()->name == std::string(GetParam()) + " Flash")
        << child->gameObject()->name;
  }
  // The override is static and would carry this gun into the next test.
  Airplane::gunOverride.clear();
}

TEST_F(GameSceneTest, TheAirplanesCracksAndSmokeFollowItsHealthBar) {
  RegisterContent(engine, ContentOptions{});
  engine.LoadSceneNow(kGameSceneName);
  ASSERT_TRUE(Airplane::instance);
  Airplane* plane = Airplane::instance.get();
  auto* cracks = plane->GetComponent<HealthCracks>();
  ASSERT_TRUE(cracks);
  for (int frame = 0; frame < 30; ++frame) {
    // The smoke is checked after each frame, so even a short puff while the scene starts up is
    // caught.
    Step();
    for (const auto& smoke : {cracks->smoke1, cracks->smoke2, cracks->smoke3}) {
      ASSERT_FALSE(smoke->activeSelf()) << "an unhurt airplane smokes at frame " << frame;
    }
  }
  float unhurt = cracks->crack->color.a;
  plane->TakeDamage(70.0f);
  Step(90);
  // The cracks hold a health value of their own, which gets 90 frames to follow the airplane's.
  // From 100, a hit of 70 leaves 30, and the bound of 41 does not demand that it has fully
  // arrived.
  EXPECT_LT(cracks->health, 41.0f);
  EXPECT_TRUE(cracks->smoke3->activeSelf());
  EXPECT_FALSE(cracks->smoke1->activeSelf());
  EXPECT_GT(cracks->crack->color.a, unhurt);
}

INSTANTIATE_TEST_SUITE_P(Guns, GameSceneTest, testing::Values("Pistol", "Minigun", "Cannon"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
