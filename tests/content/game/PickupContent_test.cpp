// The run's own pickups against the run's own edges: a powerup drifts on past the edge that
// ends bullets and parachuters and leaves at the one beyond it; a parachuter, which comes in
// exactly at the right edge, lives to cross the screen and ends at the left edge.
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/game/GameScene.h"
#include "content/kit/Kit.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "effects/uiSine.h"
#include "enemies/Parachuter.h"
#include "enemies/Powerup.h"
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

// Held, a pickup wobbles, its bar with it; let go, it stands upright again. A pickup taken at
// the first touch is never held and has no wobble.
TEST_F(PickupContentTest, HeldPickupsWobbleWithTheirBarAndStandUprightOnceLeft) {
  ContentOptions options;
  options.world = "Overworld";
  RegisterContent(engine, options);
  engine.LoadSceneNow(kGameSceneName);
  input().MoveTo({960.0f, 540.0f});
  Step(60);
  glm::vec3 at = Airplane::instance->transform()->position();
  GameObject* coin = Instantiate(engine.FindTemplate("PowerupCoin"), glm::vec3(at.x, 4.4f, 0.0f));
  EXPECT_FALSE(coin->GetComponent<Powerup>()->sin);

  for (const char* name : {"PowerupShield", "Parachuter"}) {
    SCOPED_TRACE(name);
    GameObject* held = Instantiate(engine.FindTemplate(name), at);
    uiSine* sine = held->GetComponent<uiSine>();
    ASSERT_TRUE(sine);
    Transform* bar = held->transform()->Find("Hold Bar");
    ASSERT_TRUE(bar);
    float turned = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
      Step();
      float z = held->transform()->eulerAngles().z;
      if (z > 180.0f) z -= 360.0f;
      turned = std::max(turned, std::abs(z));
      EXPECT_NEAR(bar->eulerAngles().z, held->transform()->eulerAngles().z, 1e-3f) << "the bar turns with it";
    }
    EXPECT_TRUE(sine->start);
    EXPECT_GT(turned, 3.0f);
    Destroy(held);
    Step();
  }
  input().MoveTo({960.0f, 20.0f});
  GameObject* left = Instantiate(engine.FindTemplate("PowerupNitro"), at);
  Step(20);
  input().MoveTo({960.0f, 1060.0f});
  Step(60);
  EXPECT_FALSE(left->GetComponent<uiSine>()->start);
  EXPECT_NEAR(left->transform()->localEulerAngles().z, 0.0f, 1e-3f);
  EXPECT_NEAR(left->transform()->localScale().x, 1.0f, 1e-3f);
}

}  // namespace
