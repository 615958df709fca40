// A background layer scrolls left with the run's speed and jumps back to where it started once
// it reaches its reset point, for an endless strip.
#include <gtest/gtest.h>

#include "core/Game.h"
#include "effects/BackgroundCloud.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

class BackgroundCloudTest : public EngineTest {
 protected:
  // The controller stays off, so the scroll speed is whatever the test sets.
  BackgroundCloudTest() {
    GameObject* o = GameObject::Create("Game");
    game = o->AddComponent<Game>();
    game->SetEnabled(false);
  }

  BackgroundCloud* AddLayer(glm::vec3 at, float speed, float resetX, bool withGame = true) {
    GameObject* o = GameObject::Create("Layer");
    o->transform()->SetPosition(at);
    auto* layer = o->AddComponent<BackgroundCloud>();
    layer->speed = speed;
    layer->resetX = resetX;
    if (withGame) layer->game = game;
    return layer;
  }

  Game* game = nullptr;
};

TEST_F(BackgroundCloudTest, ScrollsLeftAtItsSpeedTimesTheGameSpeed) {
  struct Case {
    float speed;
    float gameSpeed;
  };
  for (Case c : {Case{0.5f, 8.0f}, Case{0.1f, 5.0f}, Case{1.0f, 0.0f}}) {
    game->speed = c.gameSpeed;
    BackgroundCloud* layer = AddLayer(glm::vec3(3.0f, 1.5f, 2.0f), c.speed, -100.0f);
    Step(60);  // one second
    glm::vec3 p = layer->transform()->position();
    EXPECT_NEAR(p.x, 3.0f - c.speed * c.gameSpeed, 1e-3f) << c.speed << " × " << c.gameSpeed;
    EXPECT_EQ(p.y, 1.5f);
    EXPECT_EQ(p.z, 2.0f);
    layer->gameObject()->SetActive(false);
  }
}

// Read every frame, so the layers speed up with a boost and ease back with it.
TEST_F(BackgroundCloudTest, FollowsTheGameSpeedAsItChanges) {
  BackgroundCloud* layer = AddLayer(glm::vec3(0.0f), 0.5f, -100.0f);
  for (float gameSpeed : {25.0f, 12.5f, 0.0f, 5.0f}) {
    game->speed = gameSpeed;
    float from = layer->transform()->position().x;
    Step();
    EXPECT_NEAR(from - layer->transform()->position().x, 0.5f * gameSpeed / 60.0f, 1e-5f) << "at game speed " << gameSpeed;
  }
}

// Each frame moves it 0.1; the frame that would take it to the reset point or past it puts it
// back on its start instead, and it scrolls on from there.
TEST_F(BackgroundCloudTest, JumpsBackToItsStartAtTheResetPoint) {
  game->speed = 6.0f;
  const glm::vec3 start(2.0f, 1.5f, 0.0f);
  BackgroundCloud* layer = AddLayer(start, 1.0f, -2.0f);
  for (int lap = 0; lap < 3; ++lap) {
    float before = start.x;
    int frames = 0;
    for (;;) {
      Step();
      ++frames;
      glm::vec3 p = layer->transform()->position();
      if (p == start) break;
      ASSERT_GT(p.x, -2.0f) << "it never stands at or past its reset point";
      ASSERT_NEAR(p.x, before - 0.1f, 1e-4f);
      before = p.x;
      ASSERT_LT(frames, 100) << "it never came back";
    }
    EXPECT_LE(before - 0.1f, -2.0f + 1e-4f) << "it came back only when the step reached the reset point";
    EXPECT_GE(frames, 39) << "lap " << lap;
    EXPECT_LE(frames, 41) << "lap " << lap;
  }
}

TEST_F(BackgroundCloudTest, WithoutAGameItStandsStill) {
  game->speed = 6.0f;
  BackgroundCloud* layer = AddLayer(glm::vec3(-5.0f, 0.0f, 0.0f), 1.0f, -2.0f, false);
  Step(60);
  EXPECT_EQ(layer->transform()->position(), glm::vec3(-5.0f, 0.0f, 0.0f)) << "not scrolled, and not reset though past -2";
}

}  // namespace
