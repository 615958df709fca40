// The hangar as the real menu holds it, and what a purchase there does to the next run.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/data/GameData.h"
#include "content/game/GameScene.h"
#include "core/Airplane.h"
#include "effects/MouseOverDetector.h"
#include "effects/ScrollRectCustomizer.h"
#include "frontend/HangarManager.h"
#include "frontend/Menu.h"
#include "frontend/ShopItem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "support/EngineTest.h"

namespace {

// Builds the full content and opens the menu on an empty in-memory store, so each test starts with
// the first-play items and 500 coins.
class HangarPanelTest : public EngineTest {
 protected:
  HangarPanelTest() {
    // Comes before the scene load, because the menu writes its first-play defaults into the store
    // as it starts.
    Settings::UseInMemory();
    Log::SetMinimumLevel(Log::Level::Error);
    engine.AddSystem(std::make_unique<PhysicsSystem>());
    EventSystem::Install(engine);
    AudioSystem::Install(engine, AudioSystem::Output::Null);
    ContentOptions options;
    options.world = "Overworld";
    RegisterContent(engine, options);
    engine.LoadSceneNow("Menu");
    Step(2);
  }
  // The log level is set through a static call and would carry over into later tests, so it is put
  // back here.
  ~HangarPanelTest() override { Log::SetMinimumLevel(Log::Level::Info); }

  // Every tile, in whichever tab it sits, shown or not.
  std::vector<ShopItem*> Tiles() const {
    std::vector<ShopItem*> tiles;
    for (const auto& o : engine.objects()) {
      if (auto* item = o->GetComponent<ShopItem>()) tiles.push_back(item);
    }
    return tiles;
  }
  // Gives null for an unknown name, so a caller that is unsure of the tile has to check the
  // result.
  ShopItem* TileOf(const std::string& name) const {
    for (ShopItem* item : Tiles()) {
      if (item->itemName == name) return item;
    }
    return nullptr;
  }
  // Opens the tab and presses the tile, then buy, as a player would.
  void BuyThroughTheButtons(const std::string& name) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
    ShopItem* item = TileOf(name);
    ASSERT_TRUE(item);
    // A tile sits in a row and the row in its tab's view, so the view is two parents up. A change
    // to that nesting breaks this line.
    Transform* view = item->transform()->parent()->parent();
    view->gameObject()->SetActive(true);
    Step();
    item->GetComponent<Button>()->onClick.Invoke();
    // The click is raised on the event itself and not through the pointer, so whether the button
    // could be pressed is checked separately.
    ASSERT_TRUE(HangarManager::instance->purchaseButton->interactable);
    HangarManager::instance->purchaseButton->onClick.Invoke();
    Step();
    // Back to the tiles, which stand still while the preview covers them.
    Transform* back = HangarManager::instance->preview->transform()->Find("Preview Back");
    ASSERT_TRUE(back);
    back->gameObject()->GetComponent<Button>()->onClick.Invoke();
    Step(2);
  }
};

TEST_F(HangarPanelTest, EveryCatalogueItemHasATileAndTheFirstPlayItemsReadAsOwned) {
  const ShopData shop = GameData::Load().shop;
  // Equal counts together with the search by name below also rule out a tile that has no catalogue
  // entry, as long as the names differ.
  ASSERT_EQ(Tiles().size(), shop.All().size());
  for (const ShopData::Item* entry : shop.All()) {
    ShopItem* tile = TileOf(entry->name);
    ASSERT_TRUE(tile) << entry->name;
    EXPECT_EQ(tile->shopType, entry->type);
    EXPECT_EQ(tile->cost, entry->cost);
  }
  // The guns' tab shows first.
  EXPECT_TRUE(TileOf("Pistol")->gameObject()->activeInHierarchy());
  EXPECT_FALSE(TileOf("Hornet")->gameObject()->activeInHierarchy());
  // A gun's tag reads BOUGHT even while it is the equipped one; the skin below reads EQUIPPED.
  EXPECT_EQ(TileOf("Pistol")->priceTagText->text, "BOUGHT");
  EXPECT_EQ(TileOf("Minigun")->priceTagText->text, "300");
  TileOf("Airplane")->transform()->parent()->parent()->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(TileOf("Airplane")->priceTagText->text, "EQUIPPED");
}

TEST_F(HangarPanelTest, TheBoughtGunAndSkinAreTheOnesTheNextRunFlies) {
  BuyThroughTheButtons("Minigun");
  EXPECT_TRUE(Menu::instance->purchasedGun->activeSelf());
  EXPECT_EQ(HangarManager::instance->purchasedGunText->text, TileOf("Minigun")->itemDescription);
  BuyThroughTheButtons("Hornet");
  EXPECT_TRUE(Menu::instance->purchasedItem->activeSelf());
  // The two purchases use up the 500 first-play coins exactly, so a dearer price for either would
  // stop the second one.
  EXPECT_EQ(Settings::GetInt("Coins"), 500 - 300 - 200);
  // The first-play entry is one word without a separator; each purchase then appends a comma, a
  // space and the name.
  EXPECT_EQ(Settings::GetString("PurchasedItems"), "AirplanePistol, Minigun, Hornet");
  EXPECT_EQ(TileOf("Hornet")->priceTagText->text, "EQUIPPED");
  EXPECT_EQ(TileOf("Minigun")->priceTagText->text, "BOUGHT");

  // The run is a separate scene, so the checks below show that the purchases reached it and not
  // just the menu's own display.
  engine.LoadSceneNow(kGameSceneName);
  Step();  // the airplane takes its gun before its first frame
  ASSERT_TRUE(Airplane::instance);
  EXPECT_EQ(Airplane::instance->currentGun->name, "Minigun");
  auto* body = Airplane::instance->gameObject()->GetComponentInChildren<SpriteRenderer>();
  ASSERT_TRUE(body && body->sprite);
  EXPECT_NE(body->sprite->name.find("Hornet"), std::string::npos) << body->sprite->name;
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

}  // namespace

// A tab opens on its first tile, wherever its row was dragged before, and a tile's hint
// does not come back stale after the preview covered the tiles.
TEST_F(HangarPanelTest, ATabOpensOnItsFirstTileAndAHintEndsWithTheTilesHover) {
  GameObject* view = FindAny(engine, "Airplanes View");
  ASSERT_TRUE(view);
  auto* snap = view->GetComponent<ScrollRectCustomizer>();
  ASSERT_TRUE(snap && snap->content);
  RectTransform* content = snap->content.get();
  RectTransform* first = content->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>();
  // Measured in the view's own space, so the result tells where the tile rests inside the tab,
  // wherever the tab lies on the screen.
  auto firstInView = [&] { return glm::vec2(view->transform()->InverseTransformPoint(first->transform()->position())); };
  FindAny(engine, "Airplanes Tab")->GetComponent<Button>()->onClick.Invoke();
  Step();
  const glm::vec2 rest = firstInView();
  EXPECT_NEAR(rest.x, snap->offset.x, 0.5f);
  EXPECT_NEAR(rest.y, snap->offset.y, 0.5f);

  // Moves the row 900 units left, as a drag would, so that the first tile is away from its resting
  // place.
  content->SetAnchoredPosition(content->anchoredPosition() + glm::vec2(-900.0f, 0.0f));
  Step();
  // Both tabs are pressed without a frame between them, so the row must return to its start even
  // when the tab was closed for less than a frame.
  FindAny(engine, "Guns Tab")->GetComponent<Button>()->onClick.Invoke();
  FindAny(engine, "Airplanes Tab")->GetComponent<Button>()->onClick.Invoke();
  Step();
  EXPECT_NEAR(firstInView().x, rest.x, 0.5f);
  EXPECT_NEAR(firstInView().y, rest.y, 0.5f);

  ShopItem* hornet = TileOf("Hornet");
  auto* hover = hornet->GetComponent<MouseOverDetector>();
  ASSERT_TRUE(hover && hover->enabler);
  // No matching pointer exit follows: the preview covers the tile while it is still hovered, and
  // that alone has to end the hint.
  hover->OnPointerEnter();
  EXPECT_TRUE(hover->enabler->activeInHierarchy());
  hornet->GetComponent<Button>()->onClick.Invoke();
  Step();
  HangarManager::instance->preview->transform()->Find("Preview Back")->gameObject()->GetComponent<Button>()->onClick.Invoke();
  Step();
  // The tile must be showing again, or the hint would count as inactive merely because its parent
  // is hidden.
  EXPECT_TRUE(hornet->gameObject()->activeInHierarchy());
  EXPECT_FALSE(hover->enabler->activeInHierarchy());
}
