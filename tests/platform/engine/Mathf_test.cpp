/*
 * Pins the numeric behaviour of Mathf and TextFormat: rounding, rotations from a direction and an
 * up hint, number text, and easing. Tables of inputs and results cover the plain cases, and
 * degenerate or boundary inputs are tried beside them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "platform/engine/Mathf.h"

namespace {

TEST(MathTest, RoundingHalfToEven) {
  struct Case { float in; int out; };
  // Ties go to the even neighbour, so 1.5 and 2.5 both give 2; 2.4999 and 2.5001 show that only
  // exact halves are treated this way.
  for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                 {2.4999f, 2}, {2.5001f, 3}, {7.0f, 7}}) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
  }
}

TEST(MathTest, LookRotation) {
  struct Case { glm::vec3 forward, up; glm::quat expected; };
  // Both the cosine and the sine of 45°, half of a quarter turn. The glm::quat constructor takes w
  // first, so glm::quat(h, 0, 0, h) sets w and z.
  const float h = 0.70710678f;
  Case cases[] = {
      {{0, 0, 1}, {-1, 0, 0}, glm::quat(h, 0, 0, h)},        // a quarter turn about z
      {{0, 0, 1}, {0, 1, 0}, glm::quat(1, 0, 0, 0)},         // identity
      {{0, 0, 1}, {1, 0, 0}, glm::quat(h, 0, 0, -h)},
      {{0, 0, 1}, {-3, 0, 10}, glm::quat(h, 0, 0, h)},       // depth of the up hint ignored
  };
  for (const Case& c : cases) {
    glm::quat q = Mathf::LookRotation(c.forward, c.up);
    EXPECT_NEAR(q.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(q.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(q.z, c.expected.z, 1e-4f);
    EXPECT_NEAR(q.w, c.expected.w, 1e-4f);
  }
  // A zero up, a zero forward and an up parallel to forward leave the turn undetermined; the
  // result must still be a unit quaternion.
  for (glm::quat q : {Mathf::LookRotation({0, 0, 1}, {0, 0, 0}), Mathf::LookRotation({0, 0, 0}, {0, 1, 0}),
                      Mathf::LookRotation({0, 0, 1}, {0, 0, 5})}) {
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
  }
}

TEST(MathTest, NumberText) {
  EXPECT_EQ(TextFormat::N0(0), "0");
  EXPECT_EQ(TextFormat::N0(999), "999");
  EXPECT_EQ(TextFormat::N0(1000), "1,000");
  EXPECT_EQ(TextFormat::N0(1234567), "1,234,567");
  EXPECT_EQ(TextFormat::N0(-12345), "-12,345");
  EXPECT_EQ(TextFormat::N0(2.5), "2");
  EXPECT_EQ(TextFormat::Float(12.0f), "12");
  EXPECT_EQ(TextFormat::Float(12.5f), "12.5");
  EXPECT_EQ(TextFormat::Float(0.1f), "0.1");
  EXPECT_EQ(TextFormat::Float(1.0f / 3.0f), "0.3333333");
  EXPECT_EQ(TextFormat::Float(-0.0f), "0");
}

TEST(MathTest, EasingHelpers) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 1.5f), 10.0f);  // factor clamped
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, -1.0f), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  float v = 0.0f, x = 0.0f;
  // Ten seconds at 60 frames a second; v carries the velocity from one call to the next.
  for (int i = 0; i < 600; ++i) {
    x = Mathf::SmoothDamp(x, 10.0f, v, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(x, 10.0f);  // critically damped: never overshoots
  }
  EXPECT_NEAR(x, 10.0f, 1e-3f);
}

}  // namespace
