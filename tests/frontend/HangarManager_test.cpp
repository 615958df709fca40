// The hangar's preview, purchases and equipment, on a small fixture: one preview with its
// buttons, the menu's pop-ups and a notification banner, and tiles made per test.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/SavedProgress.h"
#include "frontend/HangarManager.h"
#include "frontend/Menu.h"
#include "frontend/ShopItem.h"
#include "frontend/notificationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace {

Text* Label(const char* name, Transform* parent = nullptr) {
  return GameObject::Create(name, parent)->AddComponent<Text>();
}

// Runs each test on a fresh in-memory store with the first-run save; Build wires the hangar, Tile
// makes items for it, and results are read back from the store and the labels.
class HangarTest : public EngineTest {
 protected:
  HangarTest() {
    Settings::UseInMemory();
    SavedProgress::InitialiseFirstRun();  // "AirplanePistol", 500 coins
  }

  // The hangar, with the menu and the notification banner unless left out.
  void Build(bool withMenu = true, bool withNotices = true) {
    if (withMenu) {
      menu = GameObject::Create("Menu")->AddComponent<Menu>();
      for (Ref<GameObject>* popup : {&menu->purchasedItem, &menu->purchasedGun, &menu->purchasedPowerup}) {
        GameObject* o = GameObject::Create("Popup");
        // Pop-ups start hidden, so an active one shows that a purchase opened it.
        o->SetActive(false);
        *popup = o;
      }
    }
    if (withNotices) {
      notices = GameObject::Create("Notices")->AddComponent<notificationManager>();
      notices->text = Label("Message", notices->transform());
    }
    GameObject* root = GameObject::Create("Hangar");
    // Inactive while it is wired, so the hangar wakes with its references in place; the Step after
    // activation runs its first frame.
    root->SetActive(false);
    hangar = root->AddComponent<HangarManager>();
    hangar->scroller = GameObject::Create("Tiles");
    hangar->preview = GameObject::Create("Preview");
    hangar->preview->SetActive(false);
    GameObject* picture = GameObject::Create("Picture", hangar->preview->transform());
    picture->AddComponent<RectTransform>();
    hangar->previewImage = picture->AddComponent<Image>();
    hangar->previewName = Label("Name");
    hangar->previewDescription = Label("Description");
    hangar->previewCost = Label("Cost");
    hangar->purchaseButton = GameObject::Create("Buy")->AddComponent<Button>();
    hangar->equipButton = GameObject::Create("Equip")->AddComponent<Button>();
    // The fixture does not set equipText; the hangar takes it from this label under the equip
    // button.
    Label("Equip Label", hangar->equipButton->transform());
    hangar->purchasedItemText = Label("Item Text");
    hangar->purchasedGunText = Label("Gun Text");
    hangar->purchasedPowerupText = Label("Powerup Text");
    root->SetActive(true);
    Step();
  }

  // Makes a tile that wakes only once its fields are set. Without `priceTag` its price label stays
  // null, a layout the tile must cope with.
  ShopItem* Tile(shopItemType type, const std::string& name, int cost, bool priceTag = true) {
    GameObject* o = GameObject::Create(name);
    o->SetActive(false);
    auto* item = o->AddComponent<ShopItem>();
    item->shopType = type;
    item->itemName = name;
    item->cost = cost;
    item->itemDescription = name + " description";
    item->itemNameText = Label("Tile Name", o->transform());
    if (priceTag) item->priceTagText = Label("Tile Price", o->transform());
    item->coin = GameObject::Create("Coin", o->transform());
    o->SetActive(true);
    return item;
  }

  // Opens the tile's preview and presses buy, as the player does.
  void Buy(ShopItem* item) {
    item->OpenShop();
    hangar->Purchase();
  }

  // Needs a fixture built with notices; the pointer stays null otherwise.
  std::string Message() const { return notices->text->text; }
  static int Coins() { return Settings::GetInt(SavedProgress::kCoins); }
  static std::string Purchased() { return Settings::GetString(SavedProgress::kPurchasedItems); }
  static std::string Powerups() { return Settings::GetString(SavedProgress::kEquippedPowerups); }

  Menu* menu = nullptr;
  notificationManager* notices = nullptr;
  HangarManager* hangar = nullptr;
};

TEST_F(HangarTest, APurchasePaysOnceAndNeverMoreThanTheBalance) {
  struct Case {
    const char* what;
    int coins;
    int presses;
    int coinsAfter;
    const char* purchasedAfter;
  };
  const Case cases[] = {
      {"affordable", 500, 1, 200, "AirplanePistol, Minigun"},
      {"exactly the balance", 300, 1, 0, "AirplanePistol, Minigun"},
      {"a double click", 500, 2, 200, "AirplanePistol, Minigun"},
      {"a double click on the last coins", 300, 2, 0, "AirplanePistol, Minigun"},
      {"one coin short", 299, 1, 299, "AirplanePistol"},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one hangar and one store, so each first puts back coins, purchases, gun and
    // pop-up.
    Settings::SetInt(SavedProgress::kCoins, c.coins);
    Settings::SetString(SavedProgress::kPurchasedItems, "AirplanePistol");
    Settings::SetString(SavedProgress::kEquippedGun, "Pistol");
    menu->purchasedGun->SetActive(false);
    // At a price of 300, 500 coins leave 200; a second press finds the item owned and takes
    // nothing more, and 299 coins are refused.
    ShopItem* minigun = Tile(shopItemType::Gun, "Minigun", 300);
    minigun->OpenShop();
    // Both clicks land before the button's state can change.
    for (int i = 0; i < c.presses; ++i) hangar->Purchase();
    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(Purchased(), c.purchasedAfter);
    // The price is not zero, so a changed balance means a purchase.
    bool bought = c.coinsAfter != c.coins;
    EXPECT_EQ(Settings::GetString(SavedProgress::kEquippedGun), bought ? "Minigun" : "Pistol");
    EXPECT_EQ(menu->purchasedGun->activeSelf(), bought);
    // Off in every case: afterwards the item is either owned or, with 299 coins, too dear.
    EXPECT_FALSE(hangar->purchaseButton->interactable);
    EXPECT_EQ(hangar->equipButton->interactable, bought);
    minigun->gameObject()->SetActive(false);
    Step(140);  // lets the confirmation and the joke timer run out
  }
}

TEST_F(HangarTest, EachKindShowsItsPopupAndIsEquippedAtOnce) {
  Build();
  Settings::SetInt(SavedProgress::kCoins, 5000);
  Buy(Tile(shopItemType::Gun, "Cannon", 900));
  EXPECT_TRUE(menu->purchasedGun->activeSelf());
  EXPECT_EQ(hangar->purchasedGunText->text, "Cannon description");
  EXPECT_EQ(Settings::GetString(SavedProgress::kEquippedGun), "Cannon");
  EXPECT_EQ(Message(), "Equipped Cannon. ");

  // One press adds a unit that takes two seconds to run down; 200 frames are 3.3 s, so the next
  // purchase gets its own message and not a joke.
  Step(200);
  Buy(Tile(shopItemType::Airplane, "Hornet", 200));
  EXPECT_TRUE(menu->purchasedItem->activeSelf());
  EXPECT_EQ(hangar->purchasedItemText->text, "Hornet");
  EXPECT_EQ(Settings::GetString(SavedProgress::kSkin), "Hornet");

  Step(200);
  Buy(Tile(shopItemType::Powerup, "Radar", 250));
  EXPECT_TRUE(menu->purchasedPowerup->activeSelf());
  EXPECT_EQ(hangar->purchasedPowerupText->text, "Radar");
  EXPECT_EQ(Powerups(), "Radar, ");
  EXPECT_EQ(hangar->equipText->text, "Unequip");
  EXPECT_EQ(Coins(), 5000 - 900 - 200 - 250);
  // New purchases are appended after a comma and space; the first two names have no separator
  // because the first-run save joins them.
  EXPECT_EQ(Purchased(), "AirplanePistol, Cannon, Hornet, Radar");
}

TEST_F(HangarTest, APurchaseGoesThroughWithoutTheMenuOrTheBanner) {
  Build(false, false);
  // 500 coins less 250 leave 250; both absent references must be skipped without stopping payment
  // or equipping.
  Buy(Tile(shopItemType::Powerup, "Radar", 250));
  EXPECT_EQ(Coins(), 250);
  EXPECT_EQ(Powerups(), "Radar, ");
}

TEST_F(HangarTest, PowerupsAreEquippedAndUnequippedAsWholeEntries) {
  Build();
  Settings::SetString(SavedProgress::kPurchasedItems, "AirplanePistol, Radar");
  ShopItem* radar = Tile(shopItemType::Powerup, "Radar", 250);
  struct Case {
    const char* equipped;
    const char* afterUnequip;
  };
  // Every entry of its own goes; a longer name that ends with it stays whole. (The catalogue
  // refuses such a name, since it would still count as equipped by the substring test.)
  const Case cases[] = {
      {"Shield, Radar, Radar, ", "Shield, "},
      {"SuperRadar, Radar, ", "SuperRadar, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equipped);
    // The list is changed in the store, and reopening the same tile makes the preview read it
    // again.
    Settings::SetString(SavedProgress::kEquippedPowerups, c.equipped);
    radar->OpenShop();
    EXPECT_TRUE(hangar->EquipOrUnEquip);
    EXPECT_EQ(hangar->equipText->text, "Unequip");
    hangar->Equip();
    EXPECT_EQ(Powerups(), c.afterUnequip);
    EXPECT_EQ(Message(), "Unequipped Radar. ");
    Step(200);
  }

  Settings::SetString(SavedProgress::kEquippedPowerups, "Shield, ");
  radar->OpenShop();
  EXPECT_EQ(hangar->equipText->text, "Equip");
  // The new entry goes at the end with its own trailing comma and space, the form the cases above
  // start from.
  hangar->Equip();
  EXPECT_EQ(Powerups(), "Shield, Radar, ");
  EXPECT_EQ(Message(), "Equipped Radar. ");
  EXPECT_EQ(hangar->equipText->text, "Unequip");
}

TEST_F(HangarTest, EquippingAnEquippedPowerupAgainChangesNothing) {
  Build();
  Settings::SetString(SavedProgress::kPurchasedItems, "AirplanePistol, Radar");
  ShopItem* radar = Tile(shopItemType::Powerup, "Radar", 250);
  radar->OpenShop();
  // Equipped behind the preview's back: the button still reads "Equip".
  Settings::SetString(SavedProgress::kEquippedPowerups, "Radar, ");
  // Equip looks at the store, not the label: it finds the entry, adds no second one and corrects
  // the button text.
  hangar->Equip();
  EXPECT_EQ(Powerups(), "Radar, ");
  EXPECT_FLOAT_EQ(hangar->timer, 0.0f);
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(hangar->equipText->text, "Unequip");
}

TEST_F(HangarTest, AnItemNotOwnedIsNeverEquipped) {
  Build();
  Tile(shopItemType::Gun, "Cannon", 900)->OpenShop();
  // Called directly, since the disabled button would not let a player get here; ownership has to
  // be checked inside Equip too.
  hangar->Equip();
  EXPECT_EQ(Settings::GetString(SavedProgress::kEquippedGun), "Pistol");
  EXPECT_EQ(Message(), "");
}

TEST_F(HangarTest, QuickPressesGetJokesUntilTheTimerRunsDown) {
  Random::InitState(7);
  Build();
  Tile(shopItemType::Gun, "Pistol", 0)->OpenShop();
  auto isJoke = [](const std::string& m) {
    for (const char* joke : HangarManager::kJokes) {
      if (m == joke) return true;
    }
    const std::string prefix = HangarManager::kRandomNumber;
    if (m.rfind(prefix, 0) != 0) return false;
    // stoi stops at the first character that is not a digit, so 12x would parse as 12; rebuilding
    // the text and comparing rejects such endings.
    int n = std::stoi(m.substr(prefix.size()));
    return n >= 0 && n < 500 && m == prefix + std::to_string(n);
  };
  // Shown one at a time: each press waits for the banner, which the timer outlasts.
  auto press = [&] {
    // Clearing the flag instead of stepping lets the next message in with no time passing, so the
    // timer does not run down between presses.
    notices->isPlaying = false;
    hangar->Equip();
    return Message();
  };
  EXPECT_EQ(press(), "Equipped Pistol. ");
  for (int i = 0; i < 30; ++i) EXPECT_TRUE(isJoke(press())) << Message();
  // 31 presses at one unit each; Equip itself applies no cap, the next frame's update does.
  EXPECT_FLOAT_EQ(hangar->timer, 31.0f);
  Step();
  EXPECT_LE(hangar->timer, HangarManager::kTimerMax);
  // From the cap, four seconds at half a unit a second empties it.
  runner.RunFor(4.1);
  // 4.1 s allow a little over the four needed, and the timer stops at zero instead of going below.
  EXPECT_FLOAT_EQ(hangar->timer, 0.0f);
  EXPECT_EQ(press(), "Equipped Pistol. ");
}

TEST_F(HangarTest, EveryJokeComesUpAndTheNumberOneAQuarterOfTheTime) {
  Random::InitState(11);
  Build();
  int numbers = 0;
  std::set<std::string> seen;
  // With a chance of 0.25 and 4000 draws the standard deviation is about 0.007, so the 0.03
  // allowed is more than four of them.
  const int draws = 4000;
  for (int i = 0; i < draws; ++i) {
    std::string m = hangar->randomText();
    if (m.rfind(HangarManager::kRandomNumber, 0) == 0) {
      ++numbers;
    } else {
      seen.insert(m);
    }
  }
  // Numbers are kept out of the set, so its size matches the list when each joke has come up.
  EXPECT_EQ(seen.size(), HangarManager::kJokes.size());
  EXPECT_NEAR(static_cast<double>(numbers) / draws, 0.25, 0.03);
}

TEST_F(HangarTest, ThePreviewOffersOnlyWhatCanBeDone) {
  struct Case {
    const char* item;
    int coins;
    bool canPurchase, canEquip;
    bool grey;
  };
  const Case cases[] = {
      {"Pistol", 0, false, true, false},  // owned from the first play
      {"Minigun", 300, true, false, false},
      {"Minigun", 299, false, false, true},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " with " + std::to_string(c.coins));
    Settings::SetInt(SavedProgress::kCoins, c.coins);
    // Priced 300 even when owned, so the cost label reads the same in all three cases.
    ShopItem* item = Tile(shopItemType::Gun, c.item, 300);
    item->imageSCale = glm::vec3(320, 160, 1);
    item->imagePos = glm::vec3(-360, 160, 0);
    item->imageRotation = glm::vec3(0, 0, 15);
    // The previous case's OpenShop hid the tiles; showing them again makes the check below mean
    // something.
    hangar->scroller->SetActive(true);
    item->OpenShop();
    EXPECT_TRUE(hangar->preview->activeSelf());
    EXPECT_FALSE(hangar->scroller->activeSelf());
    EXPECT_EQ(hangar->previewName->text, c.item);
    EXPECT_EQ(hangar->previewCost->text, "300");
    EXPECT_EQ(hangar->purchaseButton->interactable, c.canPurchase);
    EXPECT_EQ(hangar->equipButton->interactable, c.canEquip);
    if (!c.canEquip) {
      EXPECT_EQ(hangar->previewCost->color.r < 1.0f, c.grey);
    }
    Transform* picture = hangar->previewImage->transform();
    // The preview sits 100 units lower than the tile's position: y 160 becomes 60, x and z are
    // kept.
    EXPECT_EQ(picture->localPosition(), glm::vec3(-360, 60, 0));
    EXPECT_NEAR(picture->localEulerAngles().z, 15.0f, 1e-3f);
    // The x and y of imageSCale become the size of the rectangle; its z plays no part in it.
    EXPECT_EQ(hangar->previewImage->GetComponent<RectTransform>()->sizeDelta, glm::vec2(320, 160));
  }
}

TEST_F(HangarTest, TilesReadTheirPriceBoughtOrEquipped) {
  Build();
  Settings::SetString(SavedProgress::kEquippedGun, "Pistol");
  ShopItem* skin = Tile(shopItemType::Airplane, "Airplane", 0);
  ShopItem* gun = Tile(shopItemType::Gun, "Pistol", 0);
  ShopItem* cannon = Tile(shopItemType::Gun, "Cannon", 1234);
  ShopItem* bare = Tile(shopItemType::Gun, "Minigun", 400, false);
  // Changed by hand so that a later frame rewriting the name would show.
  bare->itemNameText->text = "built name";
  EXPECT_EQ(cannon->priceTagText->text, "1,234");
  Step(2);
  // This test saves no skin: Airplane is worn from the first-run save.
  EXPECT_EQ(skin->priceTagText->text, "EQUIPPED");
  EXPECT_EQ(gun->priceTagText->text, "BOUGHT");  // in use, but only a skin reads as worn
  EXPECT_FALSE(gun->coin->activeSelf());
  EXPECT_EQ(cannon->priceTagText->text, "1,234");
  EXPECT_TRUE(cannon->coin->activeSelf());
  // With the 500 starting coins 1234 is out of reach and 400 is not.
  EXPECT_FALSE(cannon->canBuy);
  EXPECT_TRUE(bare->canBuy);
  EXPECT_EQ(bare->itemNameText->text, "built name");
}

}  // namespace
