/*
 * Checks how anchors, pivot, size and scale become screen rectangles, and how writes to the
 * transform flow back into the anchored position. The numbers rest on a canvas of 1920 × 1080
 * pixels with y growing upwards, so its centre is (960, 540). Several tests read a result straight
 * after a write, while others step the runner first to check that layout keeps it. The last test
 * switches the canvas to a camera, where world positions are no longer pixels.
 */
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "UiFixture.h"

namespace {

// One row of the anchor table. Anchors are fractions of the parent, sizeDelta is added to the span
// between them, and position moves the pivot away from its anchor point. The expected rectangle is
// given as left, bottom, width and height.
struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  ScreenRect expected;
};

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
  // In the top-right row the right edge is at 1920 − 10 = 1910, so the left is at 1810. In the
  // stretched row the full width of 1920 loses 40, and the centred pivot splits that into 20 on
  // each side. In the left-half row the pivot is the right edge, 960 − 10 = 950, so a width of 960
  // starts at −10.
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
      {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {960, 440, 200, 100}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {1810, 1010, 100, 50}},
      {"bottom-left, pivot centred", {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {100, 100}, {0, 0, 100, 100}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20, 1880, 1040}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {0, 10, 1920, 80}},
      {"left half, pivot right, moved left", {0, 0}, {0.5f, 1}, {1, 0.5f}, {-10, 0}, {0, 0}, {-10, 0, 960, 1080}},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = Make(c.name, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->sizeDelta = c.sizeDelta;
    rt->SetAnchoredPosition(c.position);
    ScreenRect r = ScreenRectOf(rt);
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    // Under an overlay canvas the transform's world position is the pivot's screen pixel.
    glm::vec3 world = rt->transform()->position();
    // For the row offset from the centre this is 960 + 0.5 × 200 = 1060.
    EXPECT_NEAR(world.x, r.x + c.pivot.x * r.width, 1e-3f);
    EXPECT_NEAR(world.y, r.y + c.pivot.y * r.height, 1e-3f);
  }
}

TEST_F(RectTransformTest, NestedRectanglesLayOutInsideTheirParent) {
  RectTransform* panel = Make("Panel", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(400, 200));
  RectTransform* child = Make("Child", glm::vec2(0.0f), glm::vec2(10, 10), glm::vec2(50, 50), panel->transform());
  child->pivot = glm::vec2(0.0f);
  child->SetAnchoredPosition(glm::vec2(10, 10));
  ScreenRect r = ScreenRectOf(child);
  // The panel's bottom-left corner is at (960 − 200, 540 − 100) = (760, 440), and the child sits
  // 10 further in on both axes.
  EXPECT_FLOAT_EQ(r.x, 770.0f);
  EXPECT_FLOAT_EQ(r.y, 450.0f);

  // The child keeps its anchored place at the parent's corner when the parent grows.
  panel->sizeDelta = glm::vec2(600, 400);
  r = ScreenRectOf(child);
  // The panel now starts at 960 − 300 = 660 and 540 − 200 = 340. The child was not touched, so its
  // rectangle has to be worked out from the parent's current size.
  EXPECT_FLOAT_EQ(r.x, 670.0f);
  EXPECT_FLOAT_EQ(r.y, 350.0f);
  EXPECT_EQ(child->anchoredPosition(), glm::vec2(10, 10));

  // A scaled parent scales the child's rectangle around the parent's pivot.
  panel->transform()->SetLocalScale(glm::vec3(0.5f, 0.5f, 1.0f));
  r = ScreenRectOf(child);
  // Half the panel's width, 300, scales to 150, the offset of 10 to 5 and the child's width of 50
  // to 25.
  EXPECT_FLOAT_EQ(r.x, 960.0f - 150.0f + 5.0f);
  EXPECT_FLOAT_EQ(r.width, 25.0f);
}

TEST_F(RectTransformTest, WritesToTheTransformMoveTheWidget) {
  RectTransform* rt = Make("Follower", glm::vec2(1.0f), glm::vec2(-100, -100), glm::vec2(20, 20));
  runner.Step();
  // Code that places a widget by world position (an object glued to the pointer).
  rt->transform()->SetPosition(glm::vec3(300, 200, 0));
  // The anchor is the canvas's top-right corner, so the offset becomes (−1620, −880). It is read
  // before any step, so the write must already show here.
  EXPECT_EQ(rt->anchoredPosition(), glm::vec2(300 - 1920, 200 - 1080));
  runner.Step();
  ScreenRect r = ScreenRectOf(rt);
  // The step must not bring back the old offset of −100. The widget is 20 wide around x 300, so it
  // starts at 290.
  EXPECT_FLOAT_EQ(r.x, 290.0f);
  EXPECT_FLOAT_EQ(r.y, 190.0f);
  // A local position set before the first layout is kept, not reset to the anchor.
  GameObject* placed = GameObject::Create("Placed");
  placed->transform()->SetParent(canvas->transform(), false);
  placed->transform()->SetLocalPosition(glm::vec3(40, 30, 0));
  // The component is added after the local position is set and has to adopt it as its anchored
  // position.
  auto* placedRect = placed->AddComponent<RectTransform>();
  EXPECT_EQ(placedRect->anchoredPosition(), glm::vec2(40, 30));
  // The expected 950 is the canvas centre plus 40, less half of a default width of 100.
  EXPECT_EQ(ScreenRectOf(placedRect).x, 960.0f + 40.0f - 50.0f);
}

TEST_F(RectTransformTest, AWidgetMovedUnderANewParentTakesItsAnchorsThere) {
  RectTransform* bar = Make("Health Bar", glm::vec2(0.0f, 1.0f), glm::vec2(300, -100), glm::vec2(400, 40));
  // A burst copied at the origin and attached without keeping its world position, then
  // anchored at the bar's right end.
  GameObject* burst = GameObject::Create("Burst");
  auto* rt = burst->AddComponent<RectTransform>();
  rt->sizeDelta = glm::vec2(10, 10);
  burst->transform()->SetParent(bar->transform(), false);
  // The anchor is set after the change of parent, so it has to be resolved against the bar and not
  // the canvas.
  rt->SetAnchor(glm::vec2(1.0f, 0.5f));
  rt->pivot = glm::vec2(0.5f);
  runner.Step();
  glm::vec3 world = burst->transform()->position();
  // The bar is centred on x 300 and 400 wide, so its right end is at 500. The anchor's y of 0.5 is
  // the bar's middle, 980.
  EXPECT_FLOAT_EQ(world.x, 300 + 200);
  EXPECT_FLOAT_EQ(world.y, 1080 - 100);
  // Moved again keeping its world position: it stays where it was seen.
  burst->transform()->SetParent(canvas->transform(), true);
  runner.Step();
  // An anchor of (1, 0.5) now means the canvas's right edge, so staying at 500 takes an offset of
  // 500 − 1920 = −1420.
  EXPECT_FLOAT_EQ(burst->transform()->position().x, 500);
  EXPECT_FLOAT_EQ(ScreenRectOf(rt).x, 495);
}

TEST_F(RectTransformTest, CameraCanvasPlacesWidgetsAtTheWorldPointUnderTheirPixels) {
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->SetPosition(glm::vec3(3, -2, -10));
  auto* camera = cameraObject->AddComponent<Camera>();
  canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  canvas->worldCamera = camera;
  RectTransform* rt = Make("Marker", glm::vec2(0.0f), glm::vec2(480, 270), glm::vec2(10, 10));
  // Lays the canvas out at once, because the positions are read without a runner step.
  Canvas::ForceUpdateCanvases();
  glm::vec3 expected = camera->ScreenToWorldPoint(glm::vec3(480, 270, 0));
  glm::vec3 world = rt->transform()->position();
  EXPECT_NEAR(world.x, expected.x, 1e-4f);
  EXPECT_NEAR(world.y, expected.y, 1e-4f);
  ScreenRect r = ScreenRectOf(rt);
  // ScreenRectOf still answers in pixels for a camera canvas: 480 less half the width of 10.
  EXPECT_NEAR(r.x, 475.0f, 1e-2f);
  EXPECT_NEAR(r.width, 10.0f, 1e-3f);
  EXPECT_EQ(canvas->drawSpace(), DrawSpace::World);
  EXPECT_TRUE(canvas->VisibleTo(*camera));
}

}  // namespace
