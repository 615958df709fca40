// The stand-in menu, the notification banner and the stage-choice buttons.
#include <string>

#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "core/Bootstrapper.h"
#include "core/SavedProgress.h"
#include "frontend/ChooseStage.h"
#include "frontend/notificationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace {

class MenuTest : public EngineTest {
 protected:
  MenuTest() {
    Settings::UseInMemory();
    RegisterMenuScene(engine);
    engine.RegisterScene(kGameSceneName, [] {});
    engine.RegisterTemplate(Template{Bootstrapper::kTemplateName, [](GameObject& root) {
      root.AddComponent<Bootstrapper>();
    }});
  }
  void OpenMenu() {
    engine.LoadSceneNow("Menu");
    Step();
    menu = GameObject::Find("Menu Canvas")->GetComponent<MenuScene>();
  }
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
  EXPECT_EQ(Bootstrapper::instance->chosenWorld, "Overworld");
}

class NoticeTest : public EngineTest {
 protected:
  NoticeTest() {
    GameObject* o = GameObject::Create("Notifications");
    o->SetActive(false);
    notes = o->AddComponent<notificationManager>();
    notes->text = GameObject::Create("Message", o->transform())->AddComponent<Text>();
    o->SetActive(true);
  }
  notificationManager* notes = nullptr;
};

TEST_F(NoticeTest, AMessageWhileAnotherShowsIsDroppedAndOneLaterIsShown) {
  notes->Notify("first");
  notes->Notify("second");
  EXPECT_EQ(notes->text->text, "first");
  EXPECT_TRUE(notes->text->gameObject()->activeSelf());
  runner.RunFor(1.2);
  notes->Notify("third");
  EXPECT_EQ(notes->text->text, "third");
  runner.RunFor(1.95);
  EXPECT_TRUE(notes->text->gameObject()->activeSelf()) << "the first message's timer leaves a later one alone";
  runner.RunFor(1.2);
  EXPECT_FALSE(notes->text->gameObject()->activeSelf());
}

TEST(ChooseStageTest, AChoiceIsUsableOnlyWhenItsItemIsOwned) {
  Settings::UseInMemory();
  SavedProgress::InitialiseFirstRun();  // owns "Airplane" and "Pistol"
  Engine engine;
  auto make = [](const char* item) {
    GameObject* o = GameObject::Create(item);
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
