/*
 * Runs the item preview from opening to buying and equipping, with the saved settings as the
 * record of what is owned, worn and left to spend. OpenPreview picks the current item, which
 * Purchase and Equip then act on; both do nothing before that. A purchase goes on to equip the
 * item at once. CheckIfBoughtPowerup keeps the equip button's label and its action in step, and a
 * decaying timer measures how quickly equips follow each other.
 */
#include "frontend/HangarManager.h"

#include <algorithm>

#include "core/SavedProgress.h"
#include "frontend/Menu.h"
#include "frontend/ShopItem.h"
#include "frontend/notificationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using SavedProgress::Contains;

const glm::vec4 kWhite{1.0f};
const glm::vec4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// Added to each item's own position, so an item placed at y 40 is shown at y -60.
const glm::vec3 kPictureShift{0.0f, -100.0f, 0.0f};

void SetText(const Ref<Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void SetPicture(const Ref<Image>& image, const ShopItem& item) {
  if (image) image->sprite = item.itemImage;
}

void SetInteractable(const Ref<Button>& button, bool on) {
  if (button) button->interactable = on;
}

void Show(GameObject* popup) {
  if (popup) popup->SetActive(true);
}

bool Owned(const ShopItem& item) { return Contains(SavedProgress::kPurchasedItems, item.itemName); }

}  // namespace

void HangarManager::Awake() {
  instance = this;
  if (equipButton) equipText = equipButton->gameObject()->GetComponentInChildren<Text>(true);
}

void HangarManager::FixedUpdate() {
  std::string stored = Settings::GetString(SavedProgress::kPurchasedItems);
  // Ownership tests in this class read the setting itself, not this copy, so a purchase counts at
  // once and not from the next physics step.
  if (purchasedItems != stored) purchasedItems = std::move(stored);
}

void HangarManager::Update() {
  if (timer > 0.0f) timer -= kTimerDecay * Time::deltaTime();
  // The cap limits how long jokes last: from 2 the timer needs 3.8 seconds at 0.5 a second to fall
  // to 0.1, below which a press is confirmed normally again.
  timer = std::clamp(timer, 0.0f, kTimerMax);
}

void HangarManager::OpenPreview(ShopItem* item) {
  if (!item) return;
  // Must be set before CheckIfBoughtPowerup runs below, since that reads the current item and not
  // the argument.
  currentItem = item;
  if (scroller) scroller->SetActive(false);
  SetPicture(previewImage, *item);
  SetText(previewCost, TextFormat::N0(item->cost));
  SetText(previewDescription, item->itemDescription);
  SetText(previewName, item->itemName);
  if (previewImage) {
    Transform* picture = previewImage->transform();
    picture->SetLocalEulerAngles(item->imageRotation);
    if (auto* rect = previewImage->GetComponent<RectTransform>()) {
      rect->sizeDelta = glm::vec2(item->imageSCale.x, item->imageSCale.y);
    }
    picture->SetLocalPosition(item->imagePos + kPictureShift);
  }
  if (preview) preview->SetActive(true);
  CheckIfBoughtPowerup();
  if (Owned(*item)) {
    SetInteractable(purchaseButton, false);
    SetInteractable(equipButton, true);
    return;
  }
  SetInteractable(equipButton, false);
  // Read the balance here rather than wait for the tile's next physics step: a preview opened
  // in the frame the tile was made must not offer what the player cannot pay for.
  bool affordable = Settings::GetInt(SavedProgress::kCoins) >= item->cost;
  if (previewCost) previewCost->color = affordable ? kWhite : kGrey;
  SetInteractable(purchaseButton, affordable);
}

void HangarManager::Purchase() {
  ShopItem* item = currentItem.get();
  if (!item) return;
  // The button's state is a frame old: a second click in the same frame, or a balance spent
  // elsewhere since the preview opened, must not buy twice or leave the balance negative.
  int coins = Settings::GetInt(SavedProgress::kCoins);
  if (coins < item->cost || Owned(*item)) return;
  ShowPurchasePopup(*item);
  // Recorded before the two calls that depend on it: OpenPreview then sees an owned item and
  // switches the buttons over, and Equip refuses an item that is not owned.
  SavedProgress::AppendPurchase(item->itemName);
  OpenPreview(item);
  Settings::SetInt(SavedProgress::kCoins, coins - item->cost);
  // Counts as a press like any other, so pressing equip right after buying can already bring a
  // joke. For a powerup, OpenPreview has just refreshed the flag that Wear reads.
  Equip();
  CheckIfBoughtPowerup();
}

// The picture and text are filled in even without a Menu; only showing the popup needs one. A
// gun's popup carries its description, the other two the item's name.
void HangarManager::ShowPurchasePopup(const ShopItem& item) {
  Menu* menu = Menu::instance.get();
  switch (item.shopType) {
    case shopItemType::Gun:
      if (menu) Show(menu->purchasedGun.get());
      SetPicture(purchasedGunImage, item);
      SetText(purchasedGunText, item.itemDescription);
      break;
    case shopItemType::Airplane:
      if (menu) Show(menu->purchasedItem.get());
      SetPicture(purchasedItemImage, item);
      SetText(purchasedItemText, item.itemName);
      break;
    case shopItemType::Powerup:
      if (menu) Show(menu->purchasedPowerup.get());
      SetPicture(purchasedPowerupImage, item);
      SetText(purchasedPowerupText, item.itemName);
      break;
  }
}

void HangarManager::Equip() {
  ShopItem* item = currentItem.get();
  if (!item) return;
  // The equip button is off for an item not owned; a stale press must not hand it out free.
  if (!Owned(*item)) return;
  const char* prefix = Wear(*item);
  // Nothing was stored, so there is no notice and the press does not count towards a joke; only
  // the label is refreshed.
  if (!prefix) {
    CheckIfBoughtPowerup();
    return;
  }
  timer += 1.0f;
  // From rest a press gives 1.0, under 1.1, and is confirmed. Another half a second later finds
  // 0.75, lifts it to 1.75 and gets a joke, though Wear has already stored the change.
  std::string message = timer >= kJokeThreshold ? randomText() : prefix + item->itemName + ". ";
  if (notificationManager* notices = notificationManager::instance.get()) notices->Notify(message);
  CheckIfBoughtPowerup();
}

// A gun or airplane overwrites the single one worn before it, while powerups are added to and
// removed from a list, so several can be equipped together.
const char* HangarManager::Wear(const ShopItem& item) {
  switch (item.shopType) {
    case shopItemType::Gun:
      Settings::SetString(SavedProgress::kEquippedGun, item.itemName);
      return kEquipped;
    case shopItemType::Airplane:
      Settings::SetString(SavedProgress::kSkin, item.itemName);
      return kEquipped;
    case shopItemType::Powerup:
      if (EquipOrUnEquip) {
        SavedProgress::UnequipPowerup(item.itemName);
        return kUnequipped;
      }
      // The flag dates from the last check; if the powerup has been equipped since, null keeps it
      // from being added twice.
      if (Contains(SavedProgress::kEquippedPowerups, item.itemName)) return nullptr;
      SavedProgress::EquipPowerup(item.itemName);
      return kEquipped;
  }
  return nullptr;
}

void HangarManager::CheckIfBoughtPowerup() {
  if (!currentItem) return;
  // Wear picks between equipping and unequipping by this flag, so it has to be refreshed after
  // each change or the next press would not do what the label says.
  EquipOrUnEquip = Contains(SavedProgress::kEquippedPowerups, currentItem->itemName);
  SetText(equipText, EquipOrUnEquip ? kUnequipLabel : kEquipLabel);
}

std::string HangarManager::randomText() {
  // Draws 0 to 19: the 15 jokes take 0 to 14, and the remaining five values, a quarter of the
  // draws, give a number from 0 to 499.
  int n = Random::Range(0, 20);
  if (n < static_cast<int>(kJokes.size())) return kJokes[static_cast<size_t>(n)];
  return kRandomNumber + std::to_string(Random::Range(0, 500));
}
