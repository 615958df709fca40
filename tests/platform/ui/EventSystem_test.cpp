#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/RectMask.h"
#include "UiFixture.h"

namespace {

// Lets hits through where x is below a threshold.
class SplitFilter : public Component, public RaycastFilter {
 public:
  float passBelowX = 0.0f;
  bool IsRaycastLocationValid(glm::vec2 screen, const Camera*) const override { return screen.x >= passBelowX; }
};

// Counts the raw pointer moments an object receives.
class PointerCounter : public Component {
 public:
  int enters = 0, exits = 0, downs = 0, ups = 0, clicks = 0;
  void OnPointerEnter() override { ++enters; }
  void OnPointerExit() override { ++exits; }
  void OnPointerDown() override { ++downs; }
  void OnPointerUp() override { ++ups; }
  void OnPointerClick() override { ++clicks; }
};

class HitTest : public UiTest {};

const glm::vec2 kCentre(960, 540);

TEST_F(HitTest, LaterSiblingsAndChildrenAreHitFirst) {
  Image* back = MakeImage("Back", kCentre, glm::vec2(400, 400));
  Image* child = MakeImage("Child", kCentre, glm::vec2(100, 100), back->transform());
  Image* front = MakeImage("Front", kCentre + glm::vec2(100, 0), glm::vec2(200, 200));
  std::vector<Graphic*> hits;
  events->RaycastAll(kCentre + glm::vec2(20, 0), hits);
  EXPECT_EQ(hits, (std::vector<Graphic*>{front, child, back}));
  EXPECT_EQ(events->Raycast(kCentre - glm::vec2(20, 0)), child);
  EXPECT_EQ(events->Raycast(kCentre - glm::vec2(150, 0)), back);
  EXPECT_EQ(events->Raycast(glm::vec2(10, 10)), nullptr);
  front->raycastTarget = false;
  EXPECT_EQ(events->Raycast(kCentre + glm::vec2(20, 0)), child);
  // A sibling moved to the back is hit after the others.
  front->raycastTarget = true;
  front->transform()->SetAsFirstSibling();
  EXPECT_EQ(events->Raycast(kCentre + glm::vec2(20, 0)), child);
}

TEST_F(HitTest, FiltersGroupsAndMasksDecideWhatThePointerReaches) {
  Image* back = MakeImage("Back", kCentre, glm::vec2(400, 400));
  Image* front = MakeImage("Front", kCentre, glm::vec2(400, 400));
  auto* filter = Add<SplitFilter>(front);
  filter->passBelowX = kCentre.x;
  EXPECT_EQ(events->Raycast(kCentre + glm::vec2(50, 0)), front);
  EXPECT_EQ(events->Raycast(kCentre - glm::vec2(50, 0)), back);
  filter->SetEnabled(false);
  EXPECT_EQ(events->Raycast(kCentre - glm::vec2(50, 0)), front);
  // A filter on a parent vetoes its children too.
  Image* inner = MakeImage("Inner", kCentre, glm::vec2(100, 100), front->transform());
  filter->SetEnabled(true);
  EXPECT_EQ(events->Raycast(kCentre - glm::vec2(20, 0)), back);
  EXPECT_EQ(events->Raycast(kCentre + glm::vec2(20, 0)), inner);
  // A group that does not block lets the whole subtree through.
  auto* group = Add<CanvasGroup>(front);
  group->blocksRaycasts = false;
  EXPECT_EQ(events->Raycast(kCentre + glm::vec2(20, 0)), back);
  group->blocksRaycasts = true;
  // A mask hides the parts of its children outside it from the pointer.
  Image* big = MakeImage("Big", kCentre, glm::vec2(800, 100), inner->transform());
  EXPECT_EQ(events->Raycast(kCentre + glm::vec2(300, 0)), big);
  Add<RectMask>(inner);
  EXPECT_EQ(events->Raycast(kCentre + glm::vec2(300, 0)), nullptr);
  EXPECT_EQ(events->Raycast(kCentre + glm::vec2(30, 0)), big);
  // Inactive objects are not there at all.
  front->gameObject()->SetActive(false);
  EXPECT_EQ(events->Raycast(kCentre + glm::vec2(30, 0)), back);
}

TEST_F(HitTest, OverlayCanvasesLieAboveCameraCanvasesAndHigherOrdersAboveLower) {
  GameObject* cameraObject = GameObject::Create("Camera");
  cameraObject->transform()->SetPosition(glm::vec3(0, 0, -10));
  auto* camera = cameraObject->AddComponent<Camera>();
  auto* onCamera = GameObject::Create("Camera Canvas")->AddComponent<Canvas>();
  onCamera->renderMode = CanvasRenderMode::ScreenSpaceCamera;
  onCamera->worldCamera = camera;
  onCamera->drawOrder = 100;
  auto* high = GameObject::Create("High Overlay")->AddComponent<Canvas>();
  high->drawOrder = 5;
  auto make = [&](Canvas* c, const char* name) {
    RectTransform* rt = Make(name, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(300, 300), c->transform());
    return rt->gameObject()->AddComponent<Image>();
  };
  Image* cameraImage = make(onCamera, "On Camera");
  Image* lowImage = make(canvas, "Low");
  Image* highImage = make(high, "High");
  std::vector<Graphic*> hits;
  events->RaycastAll(kCentre, hits);
  EXPECT_EQ(hits, (std::vector<Graphic*>{highImage, lowImage, cameraImage}));
  high->SetEnabled(false);
  canvas->SetEnabled(false);
  EXPECT_EQ(events->Raycast(kCentre), cameraImage);
  camera->SetEnabled(false);  // a camera canvas whose camera does not draw is not there
  EXPECT_EQ(events->Raycast(kCentre), nullptr);
}

TEST_F(HitTest, PointerMomentsBubbleToTheControlAndHoverCoversTheChain) {
  Image* panel = MakeImage("Panel", kCentre, glm::vec2(600, 600));
  Image* buttonImage = MakeImage("Button", kCentre, glm::vec2(200, 100), panel->transform());
  Image* icon = MakeImage("Icon", kCentre, glm::vec2(40, 40), buttonImage->transform());
  Add<Button>(buttonImage);
  auto* onPanel = Add<PointerCounter>(panel);
  auto* onButton = Add<PointerCounter>(buttonImage);
  auto* onIcon = Add<PointerCounter>(icon);
  MoveTo(glm::vec2(10, 10));
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  Click(kCentre);
  EXPECT_TRUE(EventSystem::IsPointerOverUI());
  // The press went to the button (the nearest control), not to the icon or the panel.
  EXPECT_EQ(onButton->downs, 1);
  EXPECT_EQ(onButton->ups, 1);
  EXPECT_EQ(onButton->clicks, 1);
  EXPECT_EQ(onIcon->clicks + onIcon->downs + onPanel->clicks + onPanel->downs, 0);
  // Every object of the hovered chain was entered once.
  EXPECT_EQ(onIcon->enters, 1);
  EXPECT_EQ(onButton->enters, 1);
  EXPECT_EQ(onPanel->enters, 1);
  // Off the button but still on the panel: the button and icon are left, the panel is not.
  MoveTo(kCentre + glm::vec2(250, 0));
  EXPECT_EQ(onIcon->exits, 1);
  EXPECT_EQ(onButton->exits, 1);
  EXPECT_EQ(onPanel->exits, 0);
  // Without a control in the chain, the press goes to the object that was hit.
  Click(kCentre + glm::vec2(250, 0));
  EXPECT_EQ(onPanel->clicks, 1);
  EXPECT_EQ(onButton->clicks, 1);
}

}  // namespace
