// The stand-in menu: which worlds it opens, what it announces, and the world it hands on.
#include <string>

#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "core/Bootstrapper.h"
#include "frontend/MenuScene.h"
#include "frontend/notificationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace {

class MenuTest : public EngineTest {
 protected:
  // The game scene is registered as an empty builder, so PlayWorld has a scene to land in and
  // nothing there can make a Bootstrapper of its own. The template is what the menu has to copy
  // from, since no test places a Bootstrapper by hand.
  MenuTest() {
    Settings::UseInMemory();
    RegisterMenuScene(engine);
    engine.RegisterScene(kGameSceneName, [] {});
    engine.RegisterTemplate(Template{Bootstrapper::kTemplateName, [](GameObject& root) {
      root.AddComponent<Bootstrapper>();
    }});
  }
  // Each load builds a new menu, so the pointer is fetched again here. References taken from Card
  // before a second OpenMenu must not be used after it.
  void OpenMenu() {
    engine.LoadSceneNow("Menu");
    Step();
    menu = GameObject::Find("Menu Canvas")->GetComponent<MenuScene>();
  }
  // Throws when no card matches, because a reference cannot stand for "none"; the test then ends
  // with the missing world's name.
  const MenuScene::WorldCard& Card(const std::string& world) const {
    for (const MenuScene::WorldCard& c : menu->cards) {
      if (c.world == world) return c;
    }
    throw std::runtime_error("no card for " + world);
  }
  MenuScene* menu = nullptr;
};

TEST_F(MenuTest, AFreshStoreCanPlayTheFirstWorldOnly) {
  OpenMenu();
  EXPECT_EQ(Settings::GetString("FirstPlayed"), "Ugh");
  EXPECT_EQ(Settings::GetInt("Coins"), 500);
  // The stored list puts a separator before each entry, the first one included. The card
  // "Overworld" goes by "Central Park" in this list and in the completed one.
  EXPECT_EQ(Settings::GetString("UnlockedWorlds"), ", Central Park, FFA");
  ASSERT_TRUE(Bootstrapper::instance);
  EXPECT_TRUE(Card("Overworld").button->interactable);
  EXPECT_FALSE(Card("Atlantis").button->interactable);
  EXPECT_TRUE(Card("Atlantis").lock->activeSelf());
  EXPECT_FALSE(Card("Overworld").completed->activeSelf());

  OpenMenu();  // a second visit neither repeats the unlock nor makes a second Bootstrapper
  EXPECT_EQ(Settings::GetString("UnlockedWorlds"), ", Central Park, FFA");
  int bootstrappers = 0;
  for (const auto& o : engine.objects()) bootstrappers += o->name == Bootstrapper::kCopyName ? 1 : 0;
  EXPECT_EQ(bootstrappers, 1);
}

TEST_F(MenuTest, AfterAWorldIsBeatenTheNextOneIsOpenAndAnnounced) {
  // All three keys are written before the menu opens. Atlantis is in the unlocked list and
  // Overearth is not, so the two cards show both outcomes of the same lookup.
  Settings::SetString("UnlockedWorlds", ", Central Park, FFA, Atlantis");
  Settings::SetString("CompletedWorlds", ", Central Park");
  Settings::SetString("RecentlyUnlocked", "Atlantis");
  OpenMenu();
  EXPECT_TRUE(Card("Atlantis").button->interactable);
  EXPECT_FALSE(Card("Atlantis").lock->activeSelf());
  EXPECT_TRUE(Card("Overworld").completed->activeSelf());
  EXPECT_FALSE(Card("Overearth").button->interactable);
  EXPECT_EQ(notificationManager::instance->text->text, "Atlantis Unlocked!");
}

TEST_F(MenuTest, PlayingAWorldCarriesItIntoTheGameScene) {
  OpenMenu();
  menu->PlayWorld("Overworld");
  Step();
  EXPECT_EQ(engine.activeSceneName(), kGameSceneName);
  ASSERT_TRUE(Bootstrapper::instance);
  // The loaded scene is empty, so this instance can only be the one from the menu, kept alive
  // across the scene change.
  EXPECT_EQ(Bootstrapper::instance->chosenWorld, "Overworld");
}

}  // namespace
