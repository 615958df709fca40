/*
 * Keeps a shop tile in step with the saved progress. Awake writes the name and the price; each
 * physics step then rereads the balance and the purchases, so an item bought elsewhere changes its
 * tag without a call to this tile. OpenShop hands the tile itself to the hangar's preview.
 */
#include "frontend/ShopItem.h"

#include "core/SavedProgress.h"
#include "frontend/HangarManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"

namespace {
void ShowCoin(const ShopItem& item, bool on) {
  if (item.coin) item.coin->SetActive(on);
}
}  // namespace

void ShopItem::Awake() {
  if (!priceTagText) return;
  if (itemNameText) itemNameText->text = itemName;
  priceTagText->text = TextFormat::N0(cost);
  ShowCoin(*this, true);
}

void ShopItem::FixedUpdate() {
  canBuy = Settings::GetInt(SavedProgress::kCoins) >= cost;
  // Until the item is bought, the price and coin from Awake stay as they are.
  if (!SavedProgress::Contains(SavedProgress::kPurchasedItems, itemName)) return;
  // Only the skin is marked as worn: a gun or a powerup in use still reads as bought.
  bool worn = Settings::GetString(SavedProgress::kSkin) == itemName;
  if (priceTagText) priceTagText->text = worn ? kEquipped : kBought;
  ShowCoin(*this, false);
}

void ShopItem::OpenShop() {
  if (HangarManager* hangar = HangarManager::instance.get()) hangar->OpenPreview(this);
}
