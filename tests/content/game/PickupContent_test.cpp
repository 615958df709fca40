// The run's own pickups against the run's own edges: a powerup drifts on past the edge that
// ends bullets and parachuters and leaves at the one beyond it; a parachuter, which comes in
// exactly at the right edge, lives to cross the screen and ends at the left edge.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/game/GameScene.h"
#include "content/kit/Kit.h"
#include "core/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/settings/Settings.h"
#include "platform/ui/EventSystem.h"
#include "support/EngineTest.h"

namespace {

class PickupContentTest : public EngineTest {
 protected:
  PickupContentTest() {
    Settings::UseInMemory();
    Log::SetMinimumLevel(Log::Level::Error);
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    EventSystem::Install(engine);
    AudioSystem::Install(engine, AudioSystem::Output::Null);
  }
  ~PickupContentTest() override { Log::SetMinimumLevel(Log::Level::Info); }

  // Flies `object` until it ends; the last x it was seen at.
  float LastX(GameObject* object, int maxFrames) {
    Ref<GameObject> ref = object;
    float x = std::numeric_limits<float>::quiet_NaN();
    for (int frame = 0; frame < maxFrames && ref; ++frame) {
      x = ref->transform()->position().x;
      Step();
    }
    EXPECT_FALSE(ref) << "still there after " << maxFrames << " frames, at x " << x;
    return x;
  }
};

TEST_F(PickupContentTest, PowerupsEndPastTheBoundsAndParachutersAtThem) {
  ContentOptions options;
  options.world = "Overworld";
  RegisterContent(engine, options);
  engine.LoadSceneNow(kGameSceneName);
  input().MoveTo({960.0f, 20.0f});  // the airplane keeps to the bottom, out of the way
  Step(60);
  const float right = Kit::kViewHalfWidth, left = -Kit::kViewHalfWidth;
  GameObject* leftBounds = GameObject::Find("Bounds Left");
  ASSERT_TRUE(leftBounds);
  const float boundsLeft = leftBounds->transform()->position().x;

  for (const char* name : {"PowerupHealth", "PowerupShield", "PowerupNitro", "PowerupCoin"}) {
    SCOPED_TRACE(name);
    GameObject* p = Instantiate(engine.FindTemplate(name), glm::vec3(right + 1.0f, 4.4f, 0.0f));
    EXPECT_LT(LastX(p, 60 * 60), boundsLeft - 1.0f) << "it went on past the Bounds edge";
  }

  GameObject* c = Instantiate(engine.FindTemplate("Parachuter"), glm::vec3(right, 3.0f, 0.0f));
  float last = LastX(c, 60 * 60);
  EXPECT_LT(last, left) << "it crossed the screen";
  EXPECT_GT(last, boundsLeft - 1.0f) << "and ended at the Bounds edge";
}

}  // namespace
