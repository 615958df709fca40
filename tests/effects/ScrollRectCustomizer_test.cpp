// Snapping a scroll view to a child is a jump: the child lands at the offset in the view's
// own space in the same frame, whatever the content's anchors.
#include "effects/ScrollRectCustomizer.h"

#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/UiFixture.h"

namespace {

class ScrollRectCustomizerTest : public UiTest {
 protected:
  // A 500 × 200 view at the screen's centre over a row of ten 200-wide tiles.
  void SetUp() override {
    UiTest::SetUp();
    RectTransform* viewport = Make("Viewport", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(500, 200));
    view = viewport->gameObject()->AddComponent<ScrollView>();
    view->vertical = false;
    content = Make("Content", glm::vec2(0.0f, 0.5f), glm::vec2(0.0f), glm::vec2(2000, 200), viewport->transform());
    content->pivot = glm::vec2(0.0f, 0.5f);
    content->SetAnchoredPosition(glm::vec2(0.0f));
    view->content = content;
    for (int i = 0; i < 10; ++i) {
      tiles.push_back(Make("Tile " + std::to_string(i), glm::vec2(0.0f, 0.5f), glm::vec2(100.0f + 200.0f * i, 0.0f),
                           glm::vec2(200, 200), content->transform()));
    }
    snapper = viewport->gameObject()->AddComponent<ScrollRectCustomizer>();
    snapper->scrollRet = view;
    snapper->content = content;
    runner.Step();
  }

  float TileXInView(int i) const {
    return view->transform()->InverseTransformPoint(tiles[static_cast<size_t>(i)]->transform()->position()).x;
  }

  ScrollView* view = nullptr;
  RectTransform* content = nullptr;
  std::vector<RectTransform*> tiles;
  ScrollRectCustomizer* snapper = nullptr;
};

TEST_F(ScrollRectCustomizerTest, TheTargetLandsAtTheOffsetAtOnce) {
  snapper->offset = glm::vec2(-150.0f, 0.0f);
  snapper->SnapTo(tiles[4]);
  EXPECT_NEAR(TileXInView(4), -150.0f, 1e-3) << "before any frame: a jump";
  runner.Step(3);
  EXPECT_NEAR(TileXInView(4), -150.0f, 1e-3) << "and it stays";

  snapper->SnapTo(tiles[1]);  // from far along, back near the start
  runner.Step();
  EXPECT_NEAR(TileXInView(1), -150.0f, 1e-3);

  snapper->SnapTo(nullptr);
  runner.Step();
  EXPECT_NEAR(TileXInView(1), -150.0f, 1e-3);
}

}  // namespace
