#include "app/BotPilot.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

namespace {

constexpr float kBullet = 15.0f;

// A bullet fired at the lead point must arrive there when the target does.
void ExpectMeets(glm::vec3 shooter, glm::vec3 target, glm::vec3 velocity) {
  glm::vec3 aim = BotPilot::LeadPoint(shooter, target, velocity, kBullet);
  float bulletTime = glm::length(aim - shooter) / kBullet;
  glm::vec3 targetThen = target + velocity * bulletTime;
  EXPECT_NEAR(glm::length(targetThen - aim), 0.0f, 1e-3f);
}

TEST(BotPilotLead, BulletAndTargetMeetAtTheLeadPoint) {
  struct Case {
    glm::vec3 target, velocity;
  };
  const Case cases[] = {
      {{10, 0, 0}, {0, 6, 0}},    // crossing
      {{10, 0, 0}, {-6, 0, 0}},   // head-on
      {{10, 0, 0}, {5, 0, 0}},    // running away, slower than the bullet
      {{-4, 7, 0}, {3, -2, 0}},
  };
  for (const Case& c : cases) ExpectMeets({0, 0, 0}, c.target, c.velocity);
}

TEST(BotPilotLead, AimsAtTheTargetWhenLeadingCannotHelp) {
  glm::vec3 target{10, 0, 0};
  // Standing still; faster than the bullet straight away; so far away the lead would be a guess.
  EXPECT_EQ(BotPilot::LeadPoint({0, 0, 0}, target, {0, 0, 0}, kBullet), target);
  EXPECT_EQ(BotPilot::LeadPoint({0, 0, 0}, target, {20, 0, 0}, kBullet), target);
  EXPECT_EQ(BotPilot::LeadPoint({0, 0, 0}, {40, 0, 0}, {0, 9, 0}, kBullet), glm::vec3(40, 0, 0));
}

}  // namespace
