// The real menu scene: first play, the slider's locks and labels, the unlock notice, leaving
// for a run, coin grants, the hidden code and the reset.
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "content/data/GameData.h"
#include "content/game/GameScene.h"
#include "content/game/GameTemplates.h"
#include "content/menu/MenuScene.h"
#include "core/Bootstrapper.h"
#include "effects/uiButton.h"
#include "frontend/Cheat.h"
#include "frontend/Menu.h"
#include "frontend/notificationManager.h"
#include "frontend/objectInSlider.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenQuad.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/EngineTest.h"

namespace {

// Registers the real menu but opens it only on request, so a test can fill the store first and see
// how the menu reacts to it.
class MenuSceneTest : public EngineTest {
 protected:
  MenuSceneTest() {
    Settings::UseInMemory();
    RegisterBootstrapperTemplate(engine);
    RegisterMenuScene(engine, GameData::Load().shop);
    // The run's scene is registered with an empty function: leaving the menu can be seen by the
    // scene's name without building a run.
    engine.RegisterScene(kGameSceneName, [] {});
  }
  // The reference belongs to the scene just loaded. After another Open or a reset, use the new
  // instance.
  Menu& Open() {
    engine.LoadSceneNow("Menu");
    Step(2);
    return *Menu::instance;
  }
  // Slides the strip until `entry` rests in the middle.
  void SelectEntry(Menu& menu, objectInSlider* entry) {
    // The strip moves opposite to the entry: one at local x 600 comes to the middle when the strip
    // stands at -600. The three seconds that follow let the slide settle.
    menu.selectWorldX = -entry->transform()->localPosition().x;
    runner.RunFor(3.0);
  }
};

TEST_F(MenuSceneTest, FirstPlayOnAnEmptyStoreWritesTheDefaultsOnce) {
  Menu& menu = Open();
  EXPECT_EQ(Settings::GetString("FirstPlayed"), "Ugh");
  EXPECT_EQ(Settings::GetString("PurchasedItems"), "AirplanePistol");
  EXPECT_EQ(Settings::GetString("Skin"), "Airplane");
  EXPECT_EQ(Settings::GetString("EquippedGun"), "Pistol");
  EXPECT_EQ(Settings::GetInt("Coins"), 500);
  EXPECT_EQ(Settings::GetString("UnlockedWorlds"), ", Central Park, FFA");
  EXPECT_TRUE(menu.intro->activeSelf());
  ASSERT_TRUE(Bootstrapper::instance);

  // An amount other than the default 500, so that writing the defaults a second time would show.
  Settings::SetInt("Coins", 120);
  Menu& again = Open();
  EXPECT_FALSE(again.intro->activeSelf());
  EXPECT_EQ(Settings::GetInt("Coins"), 120);
  EXPECT_EQ(Settings::GetString("UnlockedWorlds"), ", Central Park, FFA");
  int bootstrappers = 0;
  // The bootstrapper outlives a scene load, so a second visit to the menu must not add another
  // copy.
  for (const auto& o : engine.objects()) bootstrappers += o->name == Bootstrapper::kCopyName ? 1 : 0;
  EXPECT_EQ(bootstrappers, 1);
}

TEST_F(MenuSceneTest, AFreshStoreWithCoinsKeepsThem) {
  // Only the coins are stored, and the first-play mark is still missing: the defaults are written,
  // but an amount already there is left alone.
  Settings::SetInt("Coins", 42);
  Open();
  EXPECT_EQ(Settings::GetInt("Coins"), 42);
  EXPECT_EQ(Settings::GetString("FirstPlayed"), "Ugh");
}

struct SliderCase {
  // Both lists use the stored form, in which each name follows a comma and a space, the first one
  // too.
  const char* unlocked;
  const char* completed;
  // For Central Park, Atlantis, Overearth, Russia: 'p' playable, 'l' locked; then 'c' where
  // the completed badge shows.
  const char* playable;
  // One character per entry in the same order as above; a dash stands for no badge.
  const char* badges;
};

// Central Park is playable even with an empty list of unlocked worlds, as the first case shows;
// the other three need their name in it.
TEST_F(MenuSceneTest, EveryEntryShowsItsLockBadgeLabelAndButtonForTheStoredWorlds) {
  const SliderCase cases[] = {
      {"", "", "plll", "----"},
      {", Central Park, FFA, Atlantis", ", Central Park", "ppll", "c---"},
      {", Central Park, FFA, Atlantis, Overearth, Russia", ", Central Park, Atlantis, Overearth", "pppp", "ccc-"},
      {", Central Park, FFA, Atlantis, Overearth, Russia", ", Central Park, Atlantis, Overearth, Russia", "pppp",
       "cccc"},
  };
  const char* labels[] = {"Central Park - Offline", "Atlantis - Offline", "Overearth - Offline", "Russia - Offline"};
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(std::string("unlocked \"") + c.unlocked + "\", completed \"" + c.completed + "\"");
    // Starts each case on a new empty store, so nothing the previous case wrote can leak into it.
    Settings::UseInMemory();
    // Without this mark the menu would take the visit for a first play and write its own defaults.
    Settings::SetString("FirstPlayed", "Ugh");
    Settings::SetString("UnlockedWorlds", c.unlocked);
    Settings::SetString("CompletedWorlds", c.completed);
    Menu& menu = Open();
    // Must keep the order of the labels and of the characters in each case, since one index serves
    // all of them.
    objectInSlider* entries[] = {menu.centralPark.get(), menu.atlantis.get(), menu.overEarth.get(), menu.russia.get()};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(labels[i]);
      SelectEntry(menu, entries[i]);
      bool playable = c.playable[i] == 'p';
      EXPECT_TRUE(entries[i]->selected);
      EXPECT_EQ(entries[i]->locked->activeSelf(), !playable);
      EXPECT_EQ(entries[i]->completed->activeSelf(), c.badges[i] == 'c');
      EXPECT_EQ(menu.chooseWorldText->text, labels[i]);
      EXPECT_EQ(menu.playButton->interactable, playable);
      EXPECT_EQ(menu.worldName->text, entries[i]->worldName);
    }
    // The online entry waits for a connection whatever the nickname, and keeps the last
    // offline world's details.
    SelectEntry(menu, menu.ffa.get());
    menu.enterName->SetText("Ace");
    Step();
    EXPECT_FALSE(menu.ffa->locked->activeSelf());
    EXPECT_EQ(menu.chooseWorldText->text, "Connecting");
    EXPECT_FALSE(menu.playButton->interactable);
    EXPECT_TRUE(menu.enterName->gameObject()->activeSelf());
    // Russia was the last entry the loop above selected, so its name is what remains.
    EXPECT_EQ(menu.worldName->text, "Russia");
  }
}

TEST_F(MenuSceneTest, SlidingPastTheEndIsPulledBackInTheSameFrame) {
  Menu& menu = Open();
  // No frame runs between the eight moves, so the strip is far past its end when the single step
  // below has to bring it back to the limit.
  for (int i = 0; i < 8; ++i) menu.SetWorldX(-600.0f);
  Step();
  EXPECT_FLOAT_EQ(menu.selectWorldX, menu.minWorld);
  for (int i = 0; i < 8; ++i) menu.SetWorldX(600.0f);
  Step();
  EXPECT_FLOAT_EQ(menu.selectWorldX, menu.maxWorld);
}

// The stored name of the new world works as a one-time message: the menu shows it and empties it,
// so the second visit has nothing to announce.
TEST_F(MenuSceneTest, ReturningFromACompletedWorldAnnouncesTheUnlockOnceAndOpensIt) {
  // What finishing Central Park leaves in the store.
  Settings::SetString("FirstPlayed", "Ugh");
  Settings::SetString("UnlockedWorlds", ", Central Park, FFA, Atlantis");
  Settings::SetString("CompletedWorlds", ", Central Park");
  Settings::SetString("RecentlyUnlocked", "Atlantis");
  Menu& menu = Open();
  EXPECT_EQ(notificationManager::instance->text->text, "Atlantis Unlocked!");
  EXPECT_EQ(Settings::GetString("RecentlyUnlocked"), "");
  SelectEntry(menu, menu.atlantis.get());
  EXPECT_TRUE(menu.playButton->interactable);
  EXPECT_FALSE(menu.atlantis->locked->activeSelf());

  Open();
  Step(5);
  EXPECT_NE(notificationManager::instance->text->text, "Atlantis Unlocked!");
}

TEST_F(MenuSceneTest, PlayStartsTheSelectedWorldAfterTheTransitionAndALockedOneNot) {
  Menu& menu = Open();
  SelectEntry(menu, menu.atlantis.get());
  menu.PlayWorld();
  // Longer than the transition, which below ends between 1.0 and 1.2 seconds, so still being in
  // the menu means that the locked world was refused and not merely delayed.
  runner.RunFor(1.5);
  EXPECT_EQ(engine.activeSceneName(), "Menu");

  menu.EntryPressed(menu.atlantis.get());
  EXPECT_EQ(menu.lockedHint->text, "Atlantis is locked: finish Central Park to open it");

  SelectEntry(menu, menu.centralPark.get());
  menu.PlayWorld();
  EXPECT_TRUE(menu.circleEnter->activeSelf());
  // Brackets the moment of leaving: after 1.0 seconds the menu is still there, and 0.2 seconds
  // later the run's scene is active.
  runner.RunFor(1.0);
  EXPECT_EQ(engine.activeSceneName(), "Menu");
  runner.RunFor(0.2);
  EXPECT_EQ(engine.activeSceneName(), kGameSceneName);
  ASSERT_TRUE(Bootstrapper::instance);
  // The world is handed over by the name the run uses, which differs from the Central Park shown
  // on the slider. The bootstrapper has to survive the scene change to carry it.
  EXPECT_EQ(Bootstrapper::instance->chosenWorld, "Overworld");
}

TEST_F(MenuSceneTest, CoinGrantsShowTheirPictureAndAmountAndStopAtTheTop) {
  Menu& menu = Open();
  struct Grant {
    int amount;
    const char* shown;
    std::shared_ptr<Sprite> picture;
  };
  // The first two amounts have pictures of their own; 7500 is neither of them and gets the third.
  const Grant grants[] = {{5000, "+5,000", menu.coinone}, {10000, "+10,000", menu.cointwo}, {7500, "+7,500", menu.cointhree}};
  int coins = Settings::GetInt("Coins");
  for (const Grant& g : grants) {
    menu.BuyCoin(g.amount);
    coins += g.amount;
    EXPECT_EQ(menu.coinAmount->text, g.shown);
    EXPECT_EQ(menu.coinImage->sprite, g.picture) << g.amount;
    EXPECT_TRUE(menu.purchasedCoin->activeSelf());
  }
  EXPECT_EQ(Settings::GetInt("Coins"), coins);
  // Adding 500000 to a total 10 below the largest int would overflow, so the sum has to stop at
  // INT_MAX.
  Settings::SetInt("Coins", INT_MAX - 10);
  menu.BuyCoin(500000);
  EXPECT_EQ(Settings::GetInt("Coins"), INT_MAX);
}

TEST_F(MenuSceneTest, TheHiddenCodeMatchesOnlyTheSetCodeExactly) {
  Open();
  auto* cheat = GameObject::Find("Code")->GetComponent<Cheat>();
  ASSERT_NE(cheat, nullptr);
  // No code is set: nothing typed, not even an empty field, matches.
  cheat->yo->SetText("");
  cheat->Check();
  EXPECT_EQ(Settings::GetInt("Coins"), 500);

  Settings::SetString(Cheat::kCodeKey, "SkyHigh");
  Menu& again = Open();
  // Opening the menu again replaced its objects, so the component has to be looked up anew.
  cheat = GameObject::Find("Code")->GetComponent<Cheat>();
  cheat->yo->SetText("skyhigh");
  cheat->Check();
  EXPECT_EQ(Settings::GetInt("Coins"), 500);
  cheat->yo->SetText("SkyHigh");
  cheat->Check();
  cheat->Check();
  // Each of the two matching checks grants 500000 coins: 500 + 2 * 500000 = 1000500.
  EXPECT_EQ(Settings::GetInt("Coins"), 1000500);
  // The three worlds are appended at each match without looking for names already there, so they
  // stand in the list twice.
  EXPECT_EQ(Settings::GetString("UnlockedWorlds"),
            ", Central Park, FFA, Atlantis, Overearth, Russia, Atlantis, Overearth, Russia");
  // Shows the size of the last grant, not the sum of both.
  EXPECT_EQ(again.coinAmount->text, "+500,000");
}

TEST_F(MenuSceneTest, ResetErasesEverythingAndTheMenuStartsAsOnAFirstPlay) {
  Menu& menu = Open();
  Settings::SetInt("Coins", 9999);
  Settings::SetString("UnlockedWorlds", ", Central Park, FFA, Atlantis");
  menu.Reset();
  // The reset brings up a new menu, so frames must pass before the defaults and the intro can be
  // read, and the intro is taken from the current instance.
  Step(2);
  EXPECT_EQ(Settings::GetInt("Coins"), 500);
  EXPECT_EQ(Settings::GetString("UnlockedWorlds"), ", Central Park, FFA");
  EXPECT_TRUE(Menu::instance->intro->activeSelf());
}

}  // namespace

namespace {

// Finds an object by name whether it shows or not (a closed panel, a hidden tab).
GameObject* FindAny(const Engine& engine, const std::string& name) {
  for (const auto& o : engine.objects()) {
    if (o->name == name) return o.get();
  }
  return nullptr;
}

// Gives the upright box around the object's corners on the screen. An object without a screen area
// fails the test, but the code goes on.
ScreenRect OnScreen(const GameObject& o) {
  ScreenQuad quad;
  EXPECT_TRUE(o.GetComponent<RectTransform>()->GetScreenQuad(quad)) << o.name;
  return quad.Bounds();
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
  // The comparisons are strict, so boxes that only share an edge do not overlap: one that ends at
  // x 100 is clear of one that starts there.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// The settings panel and the review prompt are built apart from the menu canvas, and the
// prompt outlives the scene: each control still gets exactly one set of sounds.
TEST_F(MenuSceneTest, EveryButtonAndToggleOfTheSceneClicksOnceAlsoAfterAReturn) {
  // The second visit catches controls that stayed alive from the first and could be given their
  // sounds again.
  for (int visit = 0; visit < 2; ++visit) {
    Open();
    int controls = 0;
    for (const auto& o : engine.objects()) {
      if (!o->GetComponent<Button>() && !o->GetComponent<Toggle>()) continue;
      ++controls;
      EXPECT_EQ(o->GetComponents<uiButton>().size(), 1u) << o->name << " on visit " << visit;
    }
    // Guards against a pass in which the loop found no controls at all.
    EXPECT_GT(controls, 0);
    // The loop above checks only what exists; these names make sure that controls from the
    // separately built parts were among them.
    for (const char* name : {"Back", "Review", "Not Now", "Buy", "Equip", "Guns Tab", "Fullscreen (F11) Switch"}) {
      GameObject* control = FindAny(engine, name);
      ASSERT_TRUE(control) << name;
      EXPECT_TRUE(control->GetComponent<uiButton>()) << name;
    }
  }
}

// An equip confirmation comes while the purchase pop-up is still open: it must lie above the
// pop-up's shade, at the top edge, away from the coins.
TEST_F(MenuSceneTest, TheNotificationShowsAtTheTopAboveAnOpenPurchasePopup) {
  Menu& menu = Open();
  menu.purchasedGun->SetActive(true);
  ASSERT_TRUE(notificationManager::instance);
  notificationManager::instance->Notify("Equipped Minigun. ");
  Step();
  GameObject* message = notificationManager::instance->text->gameObject();
  ASSERT_TRUE(message->activeInHierarchy());
  Transform* banner = notificationManager::instance->transform();
  // Sibling positions can be compared only under one parent, where a later sibling is drawn over
  // an earlier one.
  ASSERT_EQ(banner->parent(), menu.purchasedGun->transform()->parent());
  for (GameObject* popup : {menu.purchasedGun.get(), menu.purchasedItem.get(), menu.purchasedPowerup.get(),
                            menu.purchasedCoin.get()}) {
    EXPECT_GT(banner->GetSiblingIndex(), popup->transform()->GetSiblingIndex()) << popup->name;
  }
  ScreenRect shown = OnScreen(*message);
  // Screen y grows upward and the screen is 1080 high, so the text has to lie wholly between 980
  // and 1080.
  EXPECT_GE(shown.y, 1080.0f - 100.0f);
  EXPECT_LE(shown.y + shown.height, 1080.0f);
  EXPECT_FALSE(Overlap(shown, OnScreen(*FindAny(engine, "Coins"))));
}
