// The small text widgets: a stored value kept on a label, random lines, the stored switch.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "frontend/RandomWords.h"
#include "frontend/SavedText.h"
#include "frontend/tugle.h"
#include "platform/engine/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/EngineTest.h"

namespace {

class TextWidgetsTest : public EngineTest {
 protected:
  TextWidgetsTest() { Settings::UseInMemory(); }

  // The object is inactive while the component is added and filled in, so its enabling code first
  // runs with the key, type and label in place. The label is then correct before any frame has
  // run.
  SavedText* MakeSaved(PlayerPrefType type) {
    GameObject* o = GameObject::Create("Saved");
    o->SetActive(false);
    auto* saved = o->AddComponent<SavedText>();
    saved->playerPrefName = "Coins";
    saved->type = type;
    saved->text = o->AddComponent<Text>();
    o->SetActive(true);
    return saved;
  }
};

TEST_F(TextWidgetsTest, AGroupedIntegerCountsUpFromZeroAndASmallOneStaysPut) {
  Settings::SetInt("Coins", 12000);
  SavedText* big = MakeSaved(PlayerPrefType::Int);
  EXPECT_EQ(big->text->text, "12,000");
  // The count begins on a later step, which need not fall in the first frame. The limit of five
  // frames keeps a label that never changes from hanging the test.
  for (int i = 0; i < 5 && big->text->text == "12,000"; ++i) Step();
  EXPECT_EQ(big->text->text, "0") << "the first step starts the count from zero";
  runner.RunFor(0.1);
  // The commas are removed first because std::stoi stops at the first character that is not a
  // digit: "1,234" would read as 1.
  int shown = std::stoi([&] {
    std::string t = big->text->text;
    t.erase(std::remove(t.begin(), t.end(), ','), t.end());
    return t;
  }());
  EXPECT_GT(shown, 0);
  EXPECT_LT(shown, 12000);
  runner.RunFor(5.0);
  EXPECT_EQ(big->text->text, "12,000");

  Settings::SetInt("Coins", 250);
  SavedText* small = MakeSaved(PlayerPrefType::Int);
  runner.RunFor(1.0);
  EXPECT_EQ(small->text->text, "250");
}

TEST_F(TextWidgetsTest, StringsAndFloatsFollowTheStoreAsTheyAre) {
  Settings::SetString("Coins", "none");
  SavedText* s = MakeSaved(PlayerPrefType::String);
  EXPECT_EQ(s->text->text, "none");
  Settings::SetFloat("Coins", 12.5f);
  SavedText* f = MakeSaved(PlayerPrefType::Float);
  EXPECT_EQ(f->text->text, "12.5");
  // Nothing tells the label about the new value; it has to read the store again within 0.05 s. The
  // text is the short form "0.1", without trailing zeros.
  Settings::SetFloat("Coins", 0.1f);
  runner.RunFor(0.05);
  EXPECT_EQ(f->text->text, "0.1");
}

TEST_F(TextWidgetsTest, TheMenuSwitchStartsOnAndStoresOneForOff) {
  GameObject* o = GameObject::Create("Switch");
  o->SetActive(false);
  auto* toggle = o->AddComponent<Toggle>();
  // The toggle starts off, so finding it on afterwards proves that the binding set it.
  toggle->SetIsOnWithoutNotify(false);
  auto* binding = o->AddComponent<tugle>();
  binding->nu = "MenuPhysics";
  o->SetActive(true);
  EXPECT_TRUE(toggle->isOn()) << "an absent key reads as on";
  binding->SetInt(false);
  // The stored number is the reverse of the switch: off is 1 and on is 0. That way a missing key,
  // read as 0, means on.
  EXPECT_EQ(Settings::GetInt("MenuPhysics"), 1);
  binding->SetInt(true);
  EXPECT_EQ(Settings::GetInt("MenuPhysics"), 0);

  Settings::SetInt("MenuPhysics", 1);
  GameObject* again = GameObject::Create("Switch Again");
  again->SetActive(false);
  auto* second = again->AddComponent<Toggle>();
  again->AddComponent<tugle>()->nu = "MenuPhysics";
  again->SetActive(true);
  EXPECT_FALSE(second->isOn());
}

TEST_F(TextWidgetsTest, AnEarlierLinesClearingTakesALaterLineAway) {
  GameObject* o = GameObject::Create("Words");
  auto* words = o->AddComponent<RandomWords>();
  // A single entry makes the random choice certain.
  words->randomWords = {"only"};
  words->text = o->AddComponent<Text>();
  words->GenerateWord();
  EXPECT_EQ(words->text->text, "only");
  runner.RunFor(1.0);
  words->GenerateWord();
  // The second line is only 1.1 s old when it is found gone, 2.1 s after the first call. A
  // clearing belongs to the call that started it and empties the label whatever line it holds by
  // then.
  runner.RunFor(1.1);
  EXPECT_EQ(words->text->text, "") << "the first call's clearing ends the second line early";
}

}  // namespace
