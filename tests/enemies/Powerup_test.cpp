// A pickup held by the airplane fills its bar and pays out when full; let go, it empties and
// drifts on; one without a hold time is taken at the first touch.
#include <gtest/gtest.h>

#include "support/RunTest.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "core/Move.h"
#include "enemies/Powerup.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/ui/Slider.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PowerupTest : public RunTest {
 protected:
  PowerupTest() {
    effect = engine.RegisterTemplate(Template{"CountedCollect", [this](GameObject&) { ++effects; }});
  }

  // A pickup of `type` on the airplane, drifting at one unit a second.
  Powerup* MakeOnPlane(PowerupType type, float delay, int coins = 0) {
    const Template* t = engine.RegisterTemplate(Template{"Pickup" + std::to_string(made++), [=, this](GameObject& root) {
      auto* circle = root.AddComponent<CircleCollider2D>();
      circle->radius = 0.5f;
      circle->isTrigger = true;
      auto* p = root.AddComponent<Powerup>();
      p->type = type;
      p->delay = delay;
      p->duration = 5.0f;
      p->coins = coins;
      p->collectEffect = effect;
      p->startSize = glm::vec3(1.0f);
      auto* move = root.AddComponent<Move>();
      move->triggerName = "RealBounds";
      move->multiplier = 1.0f;
      p->move = move;
      if (delay != 0.0f) p->slid = GameObject::Create("Bar", root.transform())->AddComponent<Slider>();
    }});
    return Instantiate(t, plane->transform()->position())->GetComponent<Powerup>();
  }

  const Template* effect = nullptr;
  int effects = 0;
  int made = 0;
};

TEST_F(PowerupTest, AHeldPickupFillsItsBarAndOneLetGoEmptiesItAndDriftsOn) {
  BuildRun();
  Powerup* p = MakeOnPlane(PowerupType::Shield, 2.0f);
  Ref<GameObject> object = p->gameObject();
  ASSERT_FLOAT_EQ(p->slid->maxValue(), 2.0f);

  Step(90);
  ASSERT_TRUE(p->touchingPlayer);
  EXPECT_NEAR(p->slid->value(), 1.5f, 2 * kFrame) << "the bar shows the time held";
  EXPECT_FALSE(p->move->enabled()) << "a held pickup stays under the airplane";
  EXPECT_FALSE(plane->invinsible);

  // The airplane leaves it.
  p->transform()->SetPosition(plane->transform()->position() + glm::vec3(5.0f, 0.0f, 0.0f));
  Step(2);
  EXPECT_FALSE(p->touchingPlayer);
  EXPECT_EQ(p->slid->value(), 0.0f);
  EXPECT_TRUE(p->move->enabled());
  float x = p->transform()->position().x;
  Step(30);
  EXPECT_NEAR(p->transform()->position().x, x - 0.5f, 2 * kFrame) << "it drifts on";

  // The next hold starts again from nothing: 1.5 s more is not enough.
  p->transform()->SetPosition(plane->transform()->position());
  Step(90);
  ASSERT_TRUE(object);
  EXPECT_NEAR(p->slid->value(), 1.5f, 2 * kFrame);
  Step(36);
  EXPECT_FALSE(object) << "taken once the bar is full";
  EXPECT_TRUE(plane->invinsible) << "the shield is on";
  EXPECT_EQ(effects, 1);
}

TEST_F(PowerupTest, OneWithoutAHoldTimeIsTakenAtTheFirstTouchAndACoinPaysTheRun) {
  BuildRun();
  int coins = game->coins;
  Ref<GameObject> object = MakeOnPlane(PowerupType::Coin, 0.0f, 25)->gameObject();
  Step(3);
  EXPECT_FALSE(object);
  EXPECT_EQ(game->coins, coins + 25);
  EXPECT_EQ(effects, 1);
  EXPECT_FALSE(plane->invinsible);
}

}  // namespace
