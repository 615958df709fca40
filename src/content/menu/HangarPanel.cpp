/*
 * Builds the hangar as two layers under one panel: a Shop view with the tabs, the rows of tiles
 * and the equipped-skin card, and beside it the preview box. Each shop entry becomes a tile whose
 * ShopItem carries the entry's data and is opened by the tile's button. The widgets are stored in
 * the HangarManager's fields, and listeners reach their targets through Refs that they test first.
 * The menu's strip and purchase pop-ups must already be set, since the panel hangs on the one and
 * fills the others at the end.
 */
#include "content/menu/HangarPanel.h"

#include <array>
#include <string>
#include <vector>

#include "content/data/ShopData.h"
#include "content/kit/Kit.h"
#include "content/menu/MenuWidgets.h"
#include "effects/IgnoreUiRaycastWhenInactive.h"
#include "effects/MouseOverDetector.h"
#include "effects/ScrollRectCustomizer.h"
#include "effects/destroyAfter.h"
#include "frontend/HangarManager.h"
#include "frontend/Menu.h"
#include "frontend/ShopItem.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace {

using Kit::kCentre;
using Kit::Rgb;

constexpr glm::vec2 kTileSize{330.0f, 430.0f};
constexpr glm::vec2 kViewSize{1640.0f, 520.0f};
constexpr float kTileSpacing = 36.0f;
// Where the first tile's top-left corner rests in its view, which a tab opens on.
constexpr glm::vec2 kFirstTile{-kViewSize.x * 0.5f + kTileSpacing, kViewSize.y * 0.5f - (kViewSize.y - kTileSize.y) * 0.5f};
// Long enough to read a description; on a touch screen, where a tap brings the hint without
// a pointer ever leaving, it still goes away.
constexpr float kHintSeconds = 4.0f;
const glm::vec4 kTabOn = Rgb(0xffffff);
const glm::vec4 kTabOff = Rgb(0x8090a8);

// The name goes into the names of the tab's objects, while the label is what its button shows.
struct Tab {
  shopItemType type;
  const char* name;
  const char* label;
};
// The order matters: the index gives each button its place from left to right, and BuildTabs opens
// index 0, the guns.
constexpr std::array<Tab, 3> kTabs = {{
    {shopItemType::Gun, "Guns", "GUNS"},
    {shopItemType::Airplane, "Airplanes", "AIRPLANES"},
    {shopItemType::Powerup, "Powerups", "POWERUPS"},
}};

// A picture inside a tile, a pop-up or the preview. It keeps the sprite's proportions within the
// given size and is no raycast target, so a press on it reaches the control behind, such as the
// tile's button.
Image* Picture(const std::string& name, Transform* parent, const std::string& sprite, glm::vec2 anchor,
               glm::vec2 position, glm::vec2 size) {
  Image* picture = Kit::MakeImage(name, parent, sprite, anchor, position, size);
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  return picture;
}

// The item's description over the tile's picture while the pointer rests on the tile; it
// takes no press, so the tile under it still opens.
void BuildTileHint(GameObject* tile, const ShopData::Item& entry) {
  Image* hint = Kit::MakeImage("Hint", tile->transform(), "", kCentre, glm::vec2(0, 60), glm::vec2(310, 220),
                               Rgb(0x0b1020, 0.88f));
  hint->raycastTarget = false;
  Text* line = Kit::MakeText("Hint Text", hint->transform(), entry.description, 28, kCentre, glm::vec2(0),
                             glm::vec2(290, 200), TextAlign::MiddleCenter, Rgb(0xe8eef8), false);
  line->raycastTarget = false;
  auto* timeout = hint->gameObject()->AddComponent<destroyAfter>();
  timeout->after = kHintSeconds;
  // The hint has to outlive its timeout: the detector keeps pointing at this one object, and no
  // code here builds a second.
  timeout->destroy = false;
  tile->AddComponent<MouseOverDetector>()->enabler = hint->gameObject();
  hint->gameObject()->SetActive(false);
}

// One tile: its button opens the preview. The tile stays a plain object so that other
// behaviour (hover, sounds) can be added beside the ShopItem.
void BuildTile(Transform* content, const ShopData::Item& entry) {
  Image* face = Kit::MakeImage(entry.name, content, "Sprites/UiPanel", Kit::kTopLeft, glm::vec2(0), kTileSize);
  face->type = Image::Type::Sliced;
  GameObject* tile = face->gameObject();
  auto* item = tile->AddComponent<ShopItem>();
  item->shopType = entry.type;
  item->itemName = entry.name;
  item->itemImage = Kit::LoadSprite(entry.picture);
  item->itemDescription = entry.description;
  item->cost = entry.cost;
  item->imageRotation = glm::vec3(0.0f, 0.0f, entry.rotation);
  item->imageSCale = glm::vec3(entry.size, 1.0f);
  item->imagePos = glm::vec3(entry.position, 0.0f);
  Picture("Picture", tile->transform(), entry.picture, kCentre, glm::vec2(0, 60), glm::vec2(260, 200))->sprite =
      item->itemImage;
  item->itemNameText = Kit::MakeText("Name", tile->transform(), entry.name, 40, kCentre, glm::vec2(0, -90),
                                     glm::vec2(300, 60), TextAlign::MiddleCenter, Rgb(0xffffff));
  item->priceTagText = Kit::MakeText("Price", tile->transform(), "", 38, kCentre, glm::vec2(24, -160),
                                     glm::vec2(240, 56), TextAlign::MiddleCenter, Rgb(0xffe07a));
  item->coin = Picture("Coin", tile->transform(), "Sprites/Coin", kCentre, glm::vec2(-110, -160), glm::vec2(44, 44))
                   ->gameObject();
  auto* button = tile->AddComponent<Button>();
  button->targetGraphic = face;
  button->onClick.AddListener([ref = Ref<ShopItem>(item)] {
    if (ref) ref->OpenShop();
  });
  // Added after the picture, name and price, because later children are drawn on top and the hint
  // has to cover the picture.
  BuildTileHint(tile, entry);
}

// A row of tiles that the pointer drags sideways.
GameObject* BuildTileView(Transform* parent, const Tab& tab, const ShopData& shop) {
  RectTransform* view = Kit::MakeRect(std::string(tab.name) + " View", parent, kCentre, glm::vec2(0, -70), kViewSize);
  view->gameObject()->AddComponent<Image>()->color = Rgb(0x101826, 0.55f);
  view->gameObject()->AddComponent<RectMask>();
  RectTransform* content = Kit::MakeRect(std::string(tab.name) + " Content", view->transform(), glm::vec2(0, 1),
                                         glm::vec2(0), glm::vec2(kViewSize.x, kViewSize.y));
  // With anchor and pivot both at the top left, the row grows to the right and its left edge stays
  // put. Five tiles take 5 * 330 + 4 * 36 + 2 * 36 = 1866, wider than the view's 1640, while four
  // take 1500 and fit.
  content->pivot = glm::vec2(0.0f, 1.0f);
  auto* row = content->gameObject()->AddComponent<LayoutGroup>();
  row->axis = LayoutGroup::Axis::Horizontal;
  row->spacing = kTileSpacing;
  row->paddingLeft = row->paddingRight = kTileSpacing;
  // (520 - 430) / 2 = 45 above the tiles, which leaves the same 45 below and centres the row.
  row->paddingTop = (kViewSize.y - kTileSize.y) * 0.5f;
  row->fitToChildren = true;
  auto* scroll = view->gameObject()->AddComponent<ScrollView>();
  scroll->content = content;
  scroll->vertical = false;
  for (const ShopData::Item& entry : shop.Tab(tab.type)) BuildTile(content->transform(), entry);
  auto* snap = view->gameObject()->AddComponent<ScrollRectCustomizer>();
  snap->scrollRet = scroll;
  snap->content = content;
  // Comes to (-820 + 36, 260 - 45) = (-784, 215) from the view's centre. These are the row's own
  // left and top paddings, so a change to either must keep the two in step.
  snap->offset = kFirstTile;
  return view->gameObject();
}

// A tab opens on its first tile, wherever the row was dragged to before.
void SnapToFirstTile(GameObject* view) {
  // A tab with no entries has no child 0 to ask for, so its view is left as it is.
  auto* snap = view->GetComponent<ScrollRectCustomizer>();
  if (!snap || !snap->content || snap->content->transform()->childCount() == 0) return;
  snap->SnapTo(snap->content->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>());
}

// Shows the chosen row and hides the rest, for a click and for the opening state alike. The
// vectors are parallel: index i must mean the same tab in both, and faces must be at least as long
// as views, whose size bounds the loop.
void SelectTab(const std::vector<Ref<GameObject>>& views, const std::vector<Ref<Image>>& faces, size_t chosen) {
  for (size_t i = 0; i < views.size(); ++i) {
    if (views[i]) views[i]->SetActive(i == chosen);
    if (faces[i]) faces[i]->color = i == chosen ? kTabOn : kTabOff;
  }
}

// The three tab buttons, each showing its own row and dimming the others' buttons.
void BuildTabs(Transform* shopView, const ShopData& shop) {
  std::vector<Ref<GameObject>> views;
  std::vector<Ref<Image>> faces;
  std::vector<Button*> buttons;
  for (size_t i = 0; i < kTabs.size(); ++i) {
    views.emplace_back(BuildTileView(shopView, kTabs[i], shop));
    // Spreads the three buttons around 0: x is -440, 0 and 440, so buttons 400 wide stand 40
    // apart.
    float x = (static_cast<float>(i) - 1.0f) * 440.0f;
    buttons.push_back(Kit::MakeButton(std::string(kTabs[i].name) + " Tab", shopView, kTabs[i].label, kCentre,
                                      glm::vec2(x, 270), glm::vec2(400, 100), {}));
    faces.emplace_back(buttons.back()->GetComponent<Image>());
  }
  // A second loop is needed because each listener copies views and faces when it is added. Wired
  // in the loop above, the first tab's copy would hold one view and could never hide the other
  // two.
  for (size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->onClick.AddListener([views, faces, i] {
      SelectTab(views, faces, i);
      if (views[i]) SnapToFirstTile(views[i].get());
    });
  }
  SelectTab(views, faces, 0);
}

// Hung on the panel and not on the Shop view, so the preview can stay up while the tiles are
// hidden. The picture, name, description and cost are built blank and kept in the manager's
// fields, and BUY and EQUIP call back into the same manager.
void BuildPreview(Transform* panel, HangarManager* hangar) {
  Image* box = Kit::MakeImage("Preview", panel, "Sprites/UiPanel", kCentre, glm::vec2(0, -20), glm::vec2(1500, 760));
  box->type = Image::Type::Sliced;
  Transform* t = box->transform();
  hangar->preview = box->gameObject();
  hangar->previewImage = Picture("Preview Picture", t, "", kCentre, glm::vec2(-360, 60), glm::vec2(300, 300));
  hangar->previewName = Kit::MakeText("Preview Name", t, "", 64, kCentre, glm::vec2(300, 250), glm::vec2(760, 90),
                                      TextAlign::MiddleLeft, Rgb(0xffd23f));
  hangar->previewDescription = Kit::MakeText("Preview Description", t, "", 36, kCentre, glm::vec2(300, 90),
                                             glm::vec2(760, 200), TextAlign::UpperLeft, Rgb(0xe8eef8), false);
  Picture("Preview Coin", t, "Sprites/Coin", kCentre, glm::vec2(-50, -60), glm::vec2(56, 56));
  hangar->previewCost = Kit::MakeText("Preview Cost", t, "", 56, kCentre, glm::vec2(290, -60), glm::vec2(600, 80),
                                      TextAlign::MiddleLeft, Rgb(0xffffff));
  Ref<HangarManager> ref(hangar);
  hangar->purchaseButton = Kit::MakeButton("Buy", t, "BUY", kCentre, glm::vec2(120, -220), glm::vec2(320, 110),
                                           [ref] {
                                             if (ref) ref->Purchase();
                                           },
                                           true);
  hangar->equipButton = Kit::MakeButton("Equip", t, HangarManager::kEquipLabel, kCentre, glm::vec2(500, -220),
                                        glm::vec2(320, 110), [ref] {
                                          if (ref) ref->Equip();
                                        });
  // Closing the preview is the control's own business: back to the tiles.
  Kit::MakeButton("Preview Back", t, "BACK", Kit::kTopLeft, glm::vec2(30, -30), glm::vec2(220, 84), [ref] {
    if (!ref) return;
    if (ref->preview) ref->preview->SetActive(false);
    // scroller is the whole Shop view, so the tabs, the rows, the skin card and the hangar's own
    // BACK return together.
    if (ref->scroller) ref->scroller->SetActive(true);
  });
  box->gameObject()->AddComponent<IgnoreUiRaycastWhenInactive>();
  box->gameObject()->SetActive(false);
}

// The airplane that flies the next run, beside the tabs, so a skin equipped in the preview
// shows here on the way back to the tiles.
void BuildEquippedSkin(Transform* shopView) {
  Image* card = Kit::MakeImage("Equipped Skin", shopView, "Sprites/UiPanelDark", Kit::kTopRight, glm::vec2(-40, -130),
                               glm::vec2(250, 190));
  card->raycastTarget = false;
  Kit::MakeText("Equipped Skin Label", card->transform(), "FLYING", 28, glm::vec2(0.5f, 1.0f), glm::vec2(0, -10),
                glm::vec2(230, 40), TextAlign::MiddleCenter, Rgb(0xc8d6ea));
  Image* picture = Kit::MakeImage("Equipped Skin Picture", card->transform(), "", kCentre, glm::vec2(0, -18),
                                  glm::vec2(210, 130));
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  FollowSkinThumbnail(picture);
}

// The picture and line inside each of the menu's purchase pop-ups.
void FillPopup(GameObject* popup, const char* name, float fontSize, Ref<Image>& image, Ref<Text>& text) {
  // An absent or empty pop-up leaves image and text as they were. Child 0 is the box that Popup
  // puts under its shade, so what is added there is hidden along with the shade. From the box's
  // centre the picture covers -5 to 95 and the line -80 to -10, so the two don't overlap.
  if (!popup || popup->transform()->childCount() == 0) return;
  Transform* box = popup->transform()->GetChild(0);
  // Between the pop-up's title and its OK button.
  image = Picture(std::string(name) + " Picture", box, "", kCentre, glm::vec2(0, 45), glm::vec2(240, 100));
  text = Kit::MakeText(std::string(name) + " Text", box, "", fontSize, kCentre, glm::vec2(0, -45), glm::vec2(680, 70),
                       TextAlign::MiddleCenter, Rgb(0xffffff), false);
}

}  // namespace

HangarManager* BuildHangarPanel(Menu* menu, const ShopData& shop) {
  // The panel sits at -1920 on the strip, so sending the strip to +1920 brings it to the screen's
  // centre.
  RectTransform* panel = Kit::MakeRect("Hangar Panel", menu->menuScreen.get(), kCentre, glm::vec2(-kHangarStripX, 0),
                                       glm::vec2(1920, 1080));
  auto* hangar = panel->gameObject()->AddComponent<HangarManager>();
  // Below the top edge's banner, above the tabs.
  Kit::MakeText("Hangar Title", panel->transform(), "HANGAR", 100, kCentre, glm::vec2(0, 400), glm::vec2(1000, 120),
                TextAlign::MiddleCenter, Rgb(0xffd23f));
  RectTransform* shopView = Kit::MakeRect("Shop", panel->transform(), kCentre, glm::vec2(0), glm::vec2(1920, 1080));
  hangar->scroller = shopView->gameObject();
  // Under the tiles, so it hides with them: the open preview has a back button of its own.
  Ref<Menu> ref(menu);
  Kit::MakeButton("Hangar Back", shopView->transform(), "BACK", Kit::kTopLeft, glm::vec2(40, -40), glm::vec2(260, 90),
                  [ref] {
                    if (ref) ref->SetX(0.0f);
                  });
  BuildTabs(shopView->transform(), shop);
  BuildEquippedSkin(shopView->transform());
  BuildPreview(panel->transform(), hangar);
  FillPopup(menu->purchasedItem.get(), "Purchased Item", 44, hangar->purchasedItemImage, hangar->purchasedItemText);
  // The gun's line is smaller because its description can take two lines: two at 30 come to about
  // 60 and fit the height of 70, where two at 44 would need 88.
  FillPopup(menu->purchasedGun.get(), "Purchased Gun", 30, hangar->purchasedGunImage, hangar->purchasedGunText);
  FillPopup(menu->purchasedPowerup.get(), "Purchased Powerup", 44, hangar->purchasedPowerupImage,
            hangar->purchasedPowerupText);
  return hangar;
}
