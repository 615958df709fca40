// Powerups come one unit past the right edge, the first at once, then every base to base + 4
// whole seconds, whatever the run is doing.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "support/RunTest.h"
#include "enemies/PowerupSpawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

class PowerupSpawnerTest : public RunTest {};

TEST_F(PowerupSpawnerTest, TheFirstComesAtOnceAndTheNextAfterTenToFourteenWholeSeconds) {
  std::vector<float> times;
  std::vector<glm::vec3> places;
  // The builder runs for each pickup created, so the times list both counts the spawns and keeps
  // them in order.
  const Template* pickup = engine.RegisterTemplate(Template{"Marker", [&](GameObject& root) {
    root.tag = "Marker";
    times.push_back(Time::time());
  }});
  BuildRun([&] {
    auto* s = GameObject::Create("PowerupSpawner")->AddComponent<PowerupSpawner>();
    s->powerups = {pickup};
    s->timeBetweenSpawns = 10;
  });
  ASSERT_EQ(times.size(), 1u) << "on the spawner's first frame";
  // Even if each wait were the longest, 14 seconds, 400 seconds give 28 gaps, enough draws for all
  // five lengths to turn up.
  Step(60 * 400);

  // Markers carry no mover, so at the end they still stand where they were created.
  for (GameObject* o : engine.FindWithTag("Marker")) places.push_back(o->transform()->position());
  std::set<int> gaps;
  for (size_t i = 1; i < times.size(); ++i) {
    float gap = times[i] - times[i - 1];
    int whole = static_cast<int>(std::lround(gap));
    // A spawn lands on a frame, so a gap may miss the whole second by a frame or so.
    EXPECT_NEAR(gap, static_cast<float>(whole), 1.5f / 60.0f);
    gaps.insert(whole);
  }
  EXPECT_EQ(gaps, (std::set<int>{10, 11, 12, 13, 14}));
  for (glm::vec3 p : places) {
    EXPECT_FLOAT_EQ(p.x, kRight + 1.0f);
    EXPECT_LE(std::abs(p.y), kTop);
  }
}

}  // namespace
