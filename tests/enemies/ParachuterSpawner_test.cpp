// Parachuters come while the run holds fewer than half of its upgrade points, one every
// timeBetweenSpawns seconds, exactly at the right edge.
#include <gtest/gtest.h>

#include "support/RunTest.h"
#include "core/Game.h"
#include "enemies/ParachuterSpawner.h"
#include "platform/engine/GameObject.h"

namespace {

class ParachuterSpawnerTest : public RunTest {
 protected:
  int Made() const { return static_cast<int>(engine.FindWithTag("Marker").size()); }
};

TEST_F(ParachuterSpawnerTest, ComesWhileTheRunHoldsUnderHalfOfItsPoints) {
  const Template* marker = engine.RegisterTemplate(Template{"Marker", [](GameObject& root) { root.tag = "Marker"; }});
  BuildRun([&] {
    game->maxUpgrades = 10;
    game->currentUpgrades = 3;
    game->upgradesLeft = 1;  // 4 of 10
    auto* s = GameObject::Create("ParachuterSpawner")->AddComponent<ParachuterSpawner>();
    s->cube = marker;
    s->timeBetweenSpawns = 2.0f;
  });
  ASSERT_EQ(Made(), 1);
  GameObject* first = engine.FindWithTag("Marker").front();
  EXPECT_FLOAT_EQ(first->transform()->position().x, kRight);
  Step(121);
  EXPECT_EQ(Made(), 2) << "two seconds later";

  game->upgradesLeft = 2;  // 5 of 10: half
  Step(60 * 10);
  EXPECT_EQ(Made(), 2);
  game->upgradesLeft = 1;
  Step(2);
  EXPECT_EQ(Made(), 3) << "the wait was over; it comes as soon as the run wants more";
}

}  // namespace
