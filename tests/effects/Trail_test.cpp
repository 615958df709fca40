// The trail of the equipped skin: exactly one of the nine shows, chosen once when the
// airplane is made.
#include "effects/Trail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SavedProgress.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "support/EngineTest.h"

namespace {

// Stores a skin name, loads a scene with nine child objects under a Trail, and checks which of
// them stay active. Build writes the setting before it loads the scene, because the choice is made
// while the scene comes up and later changes are ignored. Shown then reduces the nine active flags
// to one number.
class TrailTest : public EngineTest {
 protected:
  TrailTest() { Settings::UseInMemory(); }

  void Build(const std::string& skin) {
    Settings::SetString(SavedProgress::kSkin, skin);
    // Otherwise a second Build would add nine more entries behind those of the scene before, and
    // the indexes would no longer match.
    trails.clear();
    std::string scene = "Scene " + std::to_string(++scenes);
    engine.RegisterScene(scene, [this] {
      GameObject* holder = GameObject::Create("Trails");
      trail = holder->AddComponent<Trail>();
      for (int i = 0; i < 9; ++i) trails.push_back(GameObject::Create("Trail " + std::to_string(i), holder->transform()));
      trail->trails = trails;
    });
    engine.LoadSceneNow(scene);
    Step();
  }

  // The index of the one trail shown, -1 for none, -2 for more than one.
  int Shown() const {
    int shown = -1;
    for (size_t i = 0; i < trails.size(); ++i) {
      // A second active trail gives -2, and further ones keep it there, since -2 is not -1.
      if (trails[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    }
    return shown;
  }

  Trail* trail = nullptr;
  int scenes = 0;
  std::vector<Ref<GameObject>> trails;
};

TEST_F(TrailTest, TheSkinPicksItsOwnTrailOnce) {
  struct Case {
    const char* skin;
    int shown;
  };
  for (Case c : {Case{"Airplane", 0}, Case{"Space", 3}, Case{"Intercepter", 8}, Case{"Sub", 6}}) {
    Build(c.skin);
    EXPECT_EQ(Shown(), c.shown) << c.skin;
  }
  // The last case left trail 6 showing, so 6 must remain.
  Settings::SetString(SavedProgress::kSkin, "Hornet");
  Step(5);
  EXPECT_EQ(Shown(), 6) << "a change waits for the next airplane";
}

TEST_F(TrailTest, AnUnknownSkinLeavesTheTrailsAndANumberPastTheListShowsNone) {
  Build("Roombas");
  EXPECT_EQ(Shown(), -2) << "all nine as configured";
  trail->Hide(9);
  EXPECT_EQ(Shown(), -1);
  // Hide also switches its own index back on, as all nine were off before this call.
  trail->Hide(2);
  EXPECT_EQ(Shown(), 2);
}

}  // namespace
