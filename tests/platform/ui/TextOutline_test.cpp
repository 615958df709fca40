// A label's outline: eight copies of the letters around it, in the rim colour, under the
// text, spaced by the outline width at the label's scale and fading with it.
#include <set>
#include <utility>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "UiFixture.h"

namespace {

class TextOutlineTest : public UiTest {
 protected:
  // Clears the recorder first, so the counts below belong to one pass.
  std::vector<RecordingGraphics::Call> Draw() {
    graphics.calls.clear();
    canvas->Draw(graphics, View{});
    return graphics.calls;
  }
  RecordingGraphics graphics;
};

TEST_F(TextOutlineTest, TheRimGoesUnderTheTextAllAroundAndFadesWithIt) {
  RectTransform* label = Make("Score", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(300, 60));
  auto* text = label->gameObject()->AddComponent<Text>();
  text->text = "Score: 0";
  ASSERT_EQ(Draw().size(), 1u) << "no outline unless asked for";

  text->outlineWidth = 2.0f;
  text->outlineColor = glm::vec4(0, 0, 0, 0.8f);
  label->transform()->SetLocalScale(glm::vec3(1.5f, 1.5f, 1.0f));
  label->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto calls = Draw();
  ASSERT_EQ(calls.size(), 9u);
  // This refers into calls, which must stay unchanged while the loop compares against it.
  const auto& letters = calls.back();
  EXPECT_EQ(letters.color, glm::vec4(1, 1, 1, 0.5f)) << "the text itself comes last, on top";
  std::set<std::pair<float, float>> shifts;
  // The bound leaves out the last call, which is the text itself.
  for (size_t i = 0; i + 1 < calls.size(); ++i) {
    EXPECT_EQ(calls[i].what, "Score: 0");
    // The rim's own 0.8 times the group's 0.5.
    EXPECT_EQ(calls[i].color, glm::vec4(0, 0, 0, 0.4f)) << "the rim's alpha follows the text's";
    EXPECT_EQ(calls[i].style.size, letters.style.size);
    // A set drops duplicates, so eight copies can match the eight expected shifts only if each
    // direction occurs once.
    shifts.insert({calls[i].box.x - letters.box.x, calls[i].box.y - letters.box.y});
  }
  // Exact float comparison works because 2 × 1.5 = 3 and the box corners are small whole numbers.
  // Diagonal copies move the full 3 on both axes.
  const std::set<std::pair<float, float>> around = {{-3, -3}, {-3, 0}, {-3, 3}, {0, -3}, {0, 3}, {3, -3}, {3, 0}, {3, 3}};
  EXPECT_EQ(shifts, around) << "two units at a scale of 1.5, every way round";
}

}  // namespace
