/*
 * Drives buttons with a simulated pointer and checks the clicks, tints and hover events that come
 * out. Pointer moves, presses and releases go through the fixture's helpers, while listeners on
 * the buttons count what arrives. Two of the tests put a child on top of the button, because a
 * pointer over the child must still act on the button that holds it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

namespace {

class ButtonTest : public UiTest {};

// The first two points are 400 apart and the buttons 200 wide, so A and B never overlap, and the
// third point lies outside both.
const glm::vec2 kA(500, 500), kB(900, 500), kNowhere(1500, 900);

TEST_F(ButtonTest, AClickCountsOnlyWhenInteractableAndDownAndUpLandOnTheSameButton) {
  struct Case {
    const char* name;
    bool interactable;
    std::vector<glm::vec2> path;  // pressed at the first point, released at the last
    int clicksA, clicksB;
  };
  const Case cases[] = {
      {"press and release on A", true, {kA, kA}, 1, 0},
      {"A not interactable", false, {kA, kA}, 0, 0},
      {"press on A, release on B", true, {kA, kB}, 0, 0},
      {"press on nothing, release on A", true, {kNowhere, kA}, 0, 0},
      {"off A and back before the release", true, {kA, kNowhere, kA}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image* imageA = MakeImage(std::string("A ") + c.name, kA, glm::vec2(200, 100));
    Image* imageB = MakeImage(std::string("B ") + c.name, kB, glm::vec2(200, 100));
    auto* a = Add<Button>(imageA);
    auto* b = Add<Button>(imageB);
    a->interactable = c.interactable;
    int clicksA = 0, clicksB = 0;
    // The counters are captured by reference and live for one pass of the loop, as do the buttons
    // holding these listeners.
    a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });
    // Every case begins with the pointer off both buttons, so no hover carries over.
    MoveTo(kNowhere);
    Press(c.path.front());
    // Visits just the points between press and release: none for a two-point path, one for A,
    // nowhere, A.
    for (size_t i = 1; i + 1 < c.path.size(); ++i) MoveTo(c.path[i]);
    Release(c.path.back());
    MoveTo(kNowhere);
    EXPECT_EQ(clicksA, c.clicksA);
    EXPECT_EQ(clicksB, c.clicksB);
    Destroy(imageA->gameObject());
    Destroy(imageB->gameObject());
    // A frame passes before the next case puts new images on the same two spots.
    runner.Step();
  }
}

TEST_F(ButtonTest, AClickOnALabelReachesTheButtonAndTheTintFollowsTheState) {
  Image* image = MakeImage("Play", kA, glm::vec2(200, 100));
  auto* button = Add<Button>(image);  // tints the image on its own object unless told otherwise
  RectTransform* label = Make("Label", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(100, 40), image->transform());
  auto* text = label->gameObject()->AddComponent<Text>();
  // Makes the label the object under the pointer, so the click has to find its way from the child
  // up to the button.
  text->raycastTarget = true;
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  runner.Step();
  EXPECT_EQ(image->tint, button->colors.normal);
  MoveTo(kA);
  EXPECT_EQ(events->hoveredObject(), label->gameObject());
  EXPECT_EQ(image->tint, button->colors.highlighted);
  Press(kA);
  EXPECT_EQ(image->tint, button->colors.pressed);
  Release(kA);
  EXPECT_EQ(clicks, 1);
  button->interactable = false;
  // Setting interactable is a plain field write, so a frame is run before the disabled tint is
  // read.
  runner.Step();
  EXPECT_EQ(image->tint, button->colors.disabled);
}

TEST_F(ButtonTest, HoverEnterAndExitComeOnceEachForTheWholeControl) {
  Image* image = MakeImage("Shop", kA, glm::vec2(200, 100));
  auto* button = Add<Button>(image);
  // The icon is centred 50 to the right of the button's middle and is 40 wide, covering x from 530
  // to 570. The moves to -50 and -40 miss it, and those to +50 and +60 land on it.
  RectTransform* icon = Make("Icon", glm::vec2(0.5f), glm::vec2(50, 0), glm::vec2(40, 40), image->transform());
  icon->gameObject()->AddComponent<Image>();
  int enters = 0, exits = 0;
  button->onPointerEnter.AddListener([&] { ++enters; });
  button->onPointerExit.AddListener([&] { ++exits; });
  MoveTo(kNowhere);
  MoveTo(kA + glm::vec2(-50, 0));
  MoveTo(kA + glm::vec2(-40, 10));
  MoveTo(kA + glm::vec2(50, 0));  // onto the child icon: still inside the button
  MoveTo(kA + glm::vec2(60, 5));
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 0);
  // Leaves straight from the icon, and the button must still get its one exit.
  MoveTo(kNowhere);
  MoveTo(kNowhere + glm::vec2(5, 5));
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
}

}  // namespace
