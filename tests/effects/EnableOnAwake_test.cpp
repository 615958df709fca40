// The activation fix-ups at a scene's start: EnableOnAwake also sets the own flag of an
// object under a hidden parent, DisableOnAwake leaves alone what a parent already hides.
#include "effects/EnableOnAwake.h"

#include <gtest/gtest.h>

#include "effects/DisableOnAwake.h"
#include "platform/engine/GameObject.h"
#include "support/EngineTest.h"

namespace {

class OnAwakeTest : public EngineTest {};

TEST_F(OnAwakeTest, EnableSetsOwnFlagsUnderHiddenParentsAndDisableTouchesOnlyShownObjects) {
  Ref<GameObject> hiddenParent, underHidden, off, shown, shownUnderHidden;
  engine.RegisterScene("Scene", [&] {
    hiddenParent = GameObject::Create("Hidden Parent");
    underHidden = GameObject::Create("Under Hidden", hiddenParent->transform());
    underHidden->SetActive(false);
    shownUnderHidden = GameObject::Create("Shown Under Hidden", hiddenParent->transform());
    hiddenParent->SetActive(false);
    off = GameObject::Create("Off");
    off->SetActive(false);
    shown = GameObject::Create("Shown");
    GameObject* fixups = GameObject::Create("Fix-ups");
    fixups->AddComponent<EnableOnAwake>()->enable = {underHidden, off};
    fixups->AddComponent<DisableOnAwake>()->disable = {shown, shownUnderHidden};
  });
  engine.LoadSceneNow("Scene");
  Step();
  EXPECT_TRUE(underHidden->activeSelf()) << "its own flag is set";
  EXPECT_FALSE(underHidden->activeInHierarchy());
  EXPECT_TRUE(off->activeInHierarchy());
  EXPECT_FALSE(shown->activeSelf());
  EXPECT_TRUE(shownUnderHidden->activeSelf()) << "hidden by its parent: left as it is";
}

}  // namespace
