/*
 * Checks that a stage choice's button can be pressed when its item is in the saved purchases and
 * cannot when it is not.
 */
#include <gtest/gtest.h>

#include "core/SavedProgress.h"
#include "frontend/ChooseStage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"

namespace {

TEST(ChooseStageTest, AChoiceIsUsableOnlyWhenItsItemIsOwned) {
  Settings::UseInMemory();
  SavedProgress::InitialiseFirstRun();  // owns "Airplane" and "Pistol"
  Engine engine;
  auto make = [](const char* item) {
    GameObject* o = GameObject::Create(item);
    // Kept inactive until the button and item name are set, because ChooseStage decides on
    // activation; no frame is stepped.
    o->SetActive(false);
    auto* stage = o->AddComponent<ChooseStage>();
    stage->button = o->AddComponent<Button>();
    stage->itemName = item;
    o->SetActive(true);
    return stage->button.get();
  };
  EXPECT_TRUE(make("Pistol")->interactable);
  EXPECT_FALSE(make("Cannon")->interactable);
}

}  // namespace
