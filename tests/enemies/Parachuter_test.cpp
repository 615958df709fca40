// A rescue pays 3 score and 2 upgrade points once, after a full hold; a hold cut short
// starts over; and parachuters go when the run holds all the points it may.
#include <gtest/gtest.h>

#include "support/RunTest.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "core/Move.h"
#include "enemies/Parachuter.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// The length of one step, used as the tolerance for hold times.
constexpr float kFrame = 1.0f / 60.0f;

class ParachuterTest : public RunTest {
 protected:
  ParachuterTest() {
    effect = engine.RegisterTemplate(Template{"CountedRescue", [this](GameObject&) { ++effects; }});
    collecting = SoundOf({0.8f});
    collect = SoundOf({0.6f});
    // Everything is built inside the template, so each parachuter gets a slider and a Move of its
    // own. The one second hold is what the frame counts in the tests are measured against.
    parachuter = engine.RegisterTemplate(Template{"TestParachuter", [this](GameObject& root) {
      auto* box = root.AddComponent<BoxCollider2D>();
      box->size = glm::vec2(1.0f, 1.4f);
      box->isTrigger = true;
      auto* p = root.AddComponent<Parachuter>();
      p->timeToPickup = 1.0f;
      p->explosion = effect;
      p->collectingSound = collecting;
      p->collectSound = collect;
      p->move = root.AddComponent<Move>();
      p->move->triggerName = "Bounds";
      p->pickupSlider = GameObject::Create("Bar", root.transform())->AddComponent<Slider>();
    }});
  }

  Parachuter* Make(glm::vec3 at) { return Instantiate(parachuter, at)->GetComponent<Parachuter>(); }
  // Read from the airplane at the time of the call, so BuildRun has to come first.
  glm::vec3 OnPlane() const { return plane->transform()->position(); }
  glm::vec3 AwayFromPlane() const { return OnPlane() + glm::vec3(6.0f, 0.0f, 0.0f); }

  const Template* effect = nullptr;
  const Template* parachuter = nullptr;
  Sound collecting, collect;
  int effects = 0;
};

TEST_F(ParachuterTest, ARescueAfterAFullHoldPaysThreeScoreAndTwoPointsOnce) {
  BuildRun([this] {
    game->upgradeLeftButton = GameObject::Create("Points Left")->AddComponent<Text>();
  });
  game->upgradesLeft = 4;
  game->score = 10;
  Parachuter* p = Make(OnPlane());
  Ref<GameObject> object = p->gameObject();

  Step(36);
  ASSERT_TRUE(p->touchingPlayer);
  EXPECT_TRUE(Playing(collecting));
  // 36 frames are 0.6 s, less one frame for the contact to be noticed: about 0.58, give or take
  // two frames.
  EXPECT_NEAR(p->pickupSlider->value(), 0.6f - kFrame, 2 * kFrame);
  // The parachuter stops drifting while it is held and must start again when let go.
  EXPECT_FALSE(p->move->enabled());

  // Let go halfway: the bar empties and the next arrival starts from nothing, sounding again.
  p->transform()->SetPosition(AwayFromPlane());
  Step(2);
  EXPECT_EQ(p->pickupSlider->value(), 0.0f);
  EXPECT_EQ(p->pickupTime, 0.0f);
  EXPECT_TRUE(p->move->enabled());
  // 36 + 2 + 40 frames are 1.3 s, longer than the 0.8 s sound. Hearing it again below therefore
  // proves a fresh start.
  Step(40);  // the arrival sound ends
  ASSERT_FALSE(Playing(collecting));
  p->transform()->SetPosition(OnPlane());
  // Had the first 0.6 s been kept, this would make 1.2 s and the rescue would already be over.
  Step(36);
  EXPECT_TRUE(Playing(collecting));
  ASSERT_TRUE(object) << "0.6 s of a 1 s hold";
  EXPECT_EQ(game->upgradesLeft, 4);

  // 66 frames in all, 1.1 s, just past the full hold.
  Step(30);
  EXPECT_FALSE(object);
  EXPECT_EQ(game->score, 13);
  EXPECT_EQ(game->upgradesLeft, 6);
  EXPECT_EQ(game->upgradeLeftButton->text, "6") << "the counters on screen follow";
  EXPECT_TRUE(Playing(collect));
  EXPECT_EQ(effects, 1);
}

TEST_F(ParachuterTest, ParachutersOnScreenGoWhenTheRunHoldsEveryPoint) {
  BuildRun();
  game->maxUpgrades = 10;
  game->currentUpgrades = 6;
  game->upgradesLeft = 3;
  // Six units from the airplane, so no rescue can add points or remove it; only the run's total
  // can.
  Ref<GameObject> object = Make(AwayFromPlane())->gameObject();
  Step(5);
  ASSERT_TRUE(object) << "9 of 10";
  // Points spent and points left count together: 6 + 3 is 9 and it stays, 6 + 4 is 10 and it goes
  // within a frame.
  game->upgradesLeft = 4;
  Step();
  EXPECT_FALSE(object) << "10 of 10";
}

}  // namespace
