#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/Bullet.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkView.h"
#include "support/EngineTest.h"

namespace {

class BulletOnlineTest : public EngineTest {
 protected:
  // Through a template, as the game makes them: configured before Awake.
  Bullet* Make(bool multiplayer) {
    const Template* t = engine.RegisterTemplate(Template{multiplayer ? "Online Shot" : "Shot", [multiplayer](GameObject& root) {
      root.AddComponent<Bullet>()->multiplayer = multiplayer;
    }});
    return Instantiate(t)->GetComponent<Bullet>();
  }
};

// Nothing here meets any bounds: only the lifetime ends a copy.
TEST_F(BulletOnlineTest, EveryOnlineCopyEndsByItselfAfterFiveSeconds) {
  Ref<Bullet> online = Make(true);
  Ref<Bullet> offline = Make(false);  // the single-player airplane times its own shots
  runner.RunFor(Bullet::kLifetime - 0.1);
  EXPECT_TRUE(online);
  runner.RunFor(0.15);
  EXPECT_FALSE(online);
  EXPECT_TRUE(offline);
}

TEST_F(BulletOnlineTest, AnOwnersDamageFromTheNetworkIsCheckedBeforeUse) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float sent, kept;
  } cases[] = {{42.0f, 42.0f}, {0.0f, 0.0f}, {-3.0f, 0.0f}, {500.0f, 128.0f}, {nan, 10.0f}, {inf, 10.0f}, {-inf, 10.0f}};
  for (const Case& c : cases) {
    Bullet* b = Make(true);
    b->damage = 10.0f;
    b->SetOwner(7, c.sent);
    EXPECT_EQ(b->damage, c.kept) << c.sent;
    EXPECT_FALSE(b->owner) << "no view 7 here";
  }
}

}  // namespace
