// The hit flash must stay faint on a healthy airplane and be strong only when little is left.
#include "effects/HurtVignette.h"

#include <gtest/gtest.h>

#include "core/Airplane.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "support/RunTest.h"

namespace {

TEST(HurtVignetteStrength, IsFaintAtHighHealthAndGrowsEvenlyToStrongWhenLow) {
  HurtVignette v;  // faint 0.15 from 70 % up, strong 0.6 from 25 % down
  struct Case {
    float share, alpha;
  };
  for (Case c : {Case{1.0f, 0.15f}, Case{0.85f, 0.15f}, Case{0.7f, 0.15f}, Case{0.475f, 0.375f}, Case{0.25f, 0.6f},
                 Case{0.0f, 0.6f}, Case{-0.3f, 0.6f}}) {
    EXPECT_NEAR(v.AlphaAt(c.share), c.alpha, 1e-5f) << "at a health share of " << c.share;
  }
}

class HurtVignetteTest : public RunTest {};

TEST_F(HurtVignetteTest, FollowsTheAirplanesShareOfItsRaisedMaximum) {
  Image* image = nullptr;
  BuildRun([&] {
    auto* v = GameObject::Create("Hurt")->AddComponent<HurtVignette>();
    image = GameObject::Create("Blood", v->transform())->AddComponent<Image>();
    v->image = image;
  });
  plane->maxHealth = 200.0f;
  plane->health = 100.0f;  // a full bar for a fresh airplane, but only half of this one's
  Step();
  EXPECT_NEAR(image->color.a, 0.35f, 1e-3f);
}

}  // namespace
