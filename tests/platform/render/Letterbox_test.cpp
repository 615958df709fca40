#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

namespace {

struct Case {
  int width, height;
  glm::vec2 window;
  glm::vec2 logical;
};

TEST(Letterbox, MapsWindowPixelsToLogicalPixelsWithYUp) {
  const Case cases[] = {
      {1920, 1080, {0, 0}, {0, 1080}},          // the same size: only y turns over
      {1920, 1080, {1920, 1080}, {1920, 0}},
      {1280, 720, {640, 360}, {960, 540}},      // the default window: two thirds
      {1280, 720, {0, 720}, {0, 0}},
      {1000, 1000, {500, 218.75f}, {960, 1080}},  // square: bars above and below
      {1000, 1000, {0, 781.25f}, {0, 0}},
      {1000, 1000, {500, 100}, {960, 1308}},  // a point in the top bar lies above the screen
      {3000, 1080, {540, 540}, {0, 540}},        // wide: bars left and right
      {3000, 1080, {2460, 0}, {1920, 1080}},
      {3000, 1080, {100, 540}, {-440, 540}},
  };
  for (const Case& c : cases) {
    Letterbox box = Letterbox::Fit(c.width, c.height);
    glm::vec2 logical = box.WindowToLogical(c.window);
    EXPECT_NEAR(logical.x, c.logical.x, 0.01f) << c.width << "x" << c.height << " at " << c.window.x << "," << c.window.y;
    EXPECT_NEAR(logical.y, c.logical.y, 0.01f) << c.width << "x" << c.height << " at " << c.window.x << "," << c.window.y;
    glm::vec2 back = box.LogicalToWindow(logical);
    EXPECT_NEAR(back.x, c.window.x, 0.01f);
    EXPECT_NEAR(back.y, c.window.y, 0.01f);
  }
}

TEST(Letterbox, ViewportIsCentredAndKeepsTheAspect) {
  ScreenRect v = Letterbox::Fit(1000, 1000).viewport();
  EXPECT_NEAR(v.x, 0.0f, 1e-3f);
  EXPECT_NEAR(v.width, 1000.0f, 1e-3f);
  EXPECT_NEAR(v.height, 562.5f, 1e-3f);
  EXPECT_NEAR(v.y, 218.75f, 1e-3f);
  // A window shrunk to nothing still gives a finite mapping.
  Letterbox tiny = Letterbox::Fit(0, 0);
  EXPECT_GT(tiny.scale, 0.0f);
}

}  // namespace
