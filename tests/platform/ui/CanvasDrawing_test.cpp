/*
 * Checks what a canvas sends to its drawing backend by giving it a recorder and comparing the
 * recorded calls. Each test builds widgets with the fixture's helpers, calls Draw() and checks the
 * order, boxes, colours and texture coordinates that come back. No test steps the runner between a
 * change and the next Draw(), so the expectations also rely on layout and state being current at
 * draw time.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

namespace {

class DrawingTest : public UiTest {
 protected:
  RecordingGraphics graphics;

  // Clearing first makes each result cover a single pass. The result is a copy, so a later pass
  // cannot alter a list a test already holds.
  std::vector<RecordingGraphics::Call> Draw() {
    graphics.calls.clear();
    canvas->Draw(graphics, View{});
    return graphics.calls;
  }
  static std::shared_ptr<const Sprite> MakeSprite(const char* name, glm::vec4 border = glm::vec4(0.0f)) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->rect = glm::vec4(0, 0, 30, 30);
    s->border = border;
    return s;
  }
};

// Joins kind and subject with a space and drops the space when there is no subject, so calls
// compare as plain text such as "sprite panel" or "clip".
std::vector<std::string> Kinds(const std::vector<RecordingGraphics::Call>& calls) {
  std::vector<std::string> kinds;
  for (const auto& c : calls) kinds.push_back(c.kind + (c.what.empty() ? "" : " " + c.what));
  return kinds;
}

TEST_F(DrawingTest, ParentsDrawBeforeChildrenAndLaterSiblingsOnTop) {
  Image* panel = MakeImage("Panel", glm::vec2(960, 540), glm::vec2(800, 600));
  panel->sprite = MakeSprite("panel");
  Image* button = MakeImage("Button", glm::vec2(960, 540), glm::vec2(200, 100), panel->transform());
  RectTransform* label = Make("Label", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(200, 100), button->transform());
  label->gameObject()->AddComponent<Text>()->text = "Play";
  Image* hidden = MakeImage("Hidden", glm::vec2(960, 540), glm::vec2(10, 10), panel->transform());
  hidden->gameObject()->SetActive(false);
  Image* later = MakeImage("Later", glm::vec2(100, 100), glm::vec2(50, 50));
  later->sprite = MakeSprite("later");
  // The button has no sprite, so it arrives as a bare "polygon". The inactive child adds no call,
  // although its parent is drawn.
  EXPECT_EQ(Kinds(Draw()), (std::vector<std::string>{"sprite panel", "polygon", "text Play", "sprite later"}));
  // A disabled graphic is not drawn, its children still are.
  button->SetEnabled(false);
  EXPECT_EQ(Kinds(Draw()), (std::vector<std::string>{"sprite panel", "text Play", "sprite later"}));
  later->transform()->SetAsFirstSibling();
  EXPECT_EQ(Kinds(Draw()).front(), "sprite later");
  canvas->SetEnabled(false);
  EXPECT_TRUE(Draw().empty());
}

TEST_F(DrawingTest, AFilledImageShowsOnlyItsAmountFromItsOrigin) {
  Image* bar = MakeImage("Health", glm::vec2(960, 540), glm::vec2(400, 40));
  bar->type = Image::Type::Filled;
  bar->fillAmount = 0.25f;
  auto calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  // The bar is 400 wide around x 960, so it starts at 760, and a quarter of it is 100 wide.
  EXPECT_FLOAT_EQ(calls[0].box.x, 760);
  EXPECT_FLOAT_EQ(calls[0].box.width, 100);
  bar->sprite = MakeSprite("bar");
  bar->fillOrigin = Image::FillOrigin::End;
  calls = Draw();
  ASSERT_EQ(calls.size(), 1u);
  // Filling from the end keeps the right edge at 1160, so the box starts at 1160 − 100 = 1060. The
  // texture range shrinks to the last quarter as well, which crops the sprite instead of squeezing
  // it.
  EXPECT_FLOAT_EQ(calls[0].box.x, 1060);
  EXPECT_EQ(calls[0].uv, glm::vec4(0.75f, 0.0f, 1.0f, 1.0f));
  bar->fillAmount = 0.0f;
  // An empty bar gives no call at all, not a box of zero width.
  EXPECT_TRUE(Draw().empty());
}

TEST_F(DrawingTest, ASlicedImageKeepsItsCornersAndStretchesTheMiddle) {
  Image* frame = MakeImage("Frame", glm::vec2(960, 540), glm::vec2(100, 50));
  frame->type = Image::Type::Sliced;
  frame->sprite = MakeSprite("frame", glm::vec4(10, 10, 10, 10));
  auto calls = Draw();
  // Three columns by three rows, with index 0 at the bottom left and index 4 in the centre.
  ASSERT_EQ(calls.size(), 9u);
  // Bottom-left corner: 10 × 10 from the sprite's first third; centre: 80 × 30.
  EXPECT_FLOAT_EQ(calls[0].box.width, 10);
  EXPECT_FLOAT_EQ(calls[0].box.height, 10);
  EXPECT_NEAR(calls[0].uv.z, 1.0f / 3.0f, 1e-6f);
  EXPECT_FLOAT_EQ(calls[4].box.width, 80);
  EXPECT_FLOAT_EQ(calls[4].box.height, 30);
  // Smaller than its borders: the corners shrink to fit and no middle is drawn.
  RectTransform* rt = frame->rectTransform();
  rt->sizeDelta = glm::vec2(10, 10);
  calls = Draw();
  // A width of 10 cannot hold two borders of 10, so each is halved to 5. Nothing is left between
  // them, and only the four corners are drawn.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_FLOAT_EQ(calls[0].box.width, 5);
}

TEST_F(DrawingTest, GroupAlphaTintScaleAndMasksReachTheBackend) {
  Image* panel = MakeImage("Panel", glm::vec2(960, 540), glm::vec2(400, 200));
  panel->color = glm::vec4(1, 0, 0, 0.8f);
  panel->tint = glm::vec4(0.5f, 1, 1, 1);
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  panel->gameObject()->AddComponent<RectMask>();
  RectTransform* label = Make("Score", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(300, 60), panel->transform());
  auto* text = label->gameObject()->AddComponent<Text>();
  text->text = "1,200";
  text->fontSize = 40;
  text->bold = true;
  text->alignment = TextAlign::MiddleRight;
  label->transform()->SetLocalScale(glm::vec3(2.0f, 2.0f, 1.0f));
  auto calls = Draw();
  // The clip opens after the panel's own polygon and closes after its children, so the mask limits
  // the children only.
  ASSERT_EQ(Kinds(calls), (std::vector<std::string>{"polygon", "clip", "text 1,200", "unclip"}));
  // Colour, tint and group alpha multiply: red 1 × 0.5 = 0.5, alpha 0.8 × 1 × 0.5 = 0.4.
  EXPECT_EQ(calls[0].color, glm::vec4(0.5f, 0, 0, 0.4f));
  EXPECT_FLOAT_EQ(calls[1].box.width, 400);
  // This refers into calls, so it must not be read once calls is assigned again below.
  const auto& t = calls[2];
  EXPECT_FLOAT_EQ(t.style.size, 80);
  EXPECT_TRUE(t.style.bold);
  EXPECT_EQ(t.style.align, TextAlign::MiddleRight);
  // The scale of 2 turns the width of 300 into 600 and the font size of 40 into 80. Centred on
  // 960, the box starts at 660.
  EXPECT_FLOAT_EQ(t.box.width, 600);
  EXPECT_FLOAT_EQ(t.box.x, 660);
  // The child takes the group's 0.5 but not the panel's own alpha of 0.8.
  EXPECT_FLOAT_EQ(t.color.a, 0.5f);
  // A caret stands after the text it follows, inside the same box.
  text->caretOffset = 1;
  text->alignment = TextAlign::MiddleLeft;
  calls = Draw();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[3].kind, "rect");
  // Left-aligned text starts at the box edge, 660. The one character before the caret counts as
  // half the font size, 40, which gives 700.
  EXPECT_FLOAT_EQ(calls[3].box.x, 660 + 0.5f * 80);
}

}  // namespace
