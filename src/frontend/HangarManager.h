#pragma once

#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class GameObject;
class Image;
class ShopItem;
class Text;

// The hangar's preview: shows the tapped item, buys it and equips it. Every equip is
// confirmed by a notification; pressing equip again and again quickly gets a joke instead.
class HangarManager : public Component {
 public:
  static inline Ref<HangarManager> instance;

  static constexpr const char* kEquipped = "Equipped ";
  static constexpr const char* kUnequipped = "Unequipped ";
  static constexpr const char* kEquipLabel = "Equip";
  static constexpr const char* kUnequipLabel = "Unequip";
  static constexpr const char* kRandomNumber = "Random number for no reason: ";
  static constexpr std::array<const char*, 15> kJokes = {
      "Stop pressing me",
      "Press me one more time I dare you",
      "Stop it that tickles",
      "Stop wasting your time",
      "Do something with your life already",
      "Play the heckin game!",
      "Congratulations you have wasted 1 sekund",
      "*insert funny joke here*",
      "help me help me",
      "eAsTeR eGg",
      "Pro Tip: Buy 'Radar' Powerup from the shop",
      "Okay I get it already",
      "Gubblewompus",
      "Life is fun",
      "Subscribe to Tolvenmarsh on youtube",
  };
  // Each press adds one; a press that lifts it to this or more gets a joke.
  static constexpr float kJokeThreshold = 1.1f;
  static constexpr float kTimerDecay = 0.5f;  // per second
  static constexpr float kTimerMax = 2.0f;

  Ref<GameObject> preview, scroller;
  Ref<Image> previewImage;
  Ref<Text> previewName, previewDescription, previewCost;
  Ref<Button> purchaseButton, equipButton;
  Ref<Text> equipText;  // found among equipButton's children on creation
  Ref<Text> purchasedItemText, purchasedGunText, purchasedPowerupText;
  Ref<Image> purchasedItemImage, purchasedGunImage, purchasedPowerupImage;

  Ref<ShopItem> currentItem;
  std::string purchasedItems;
  // The previewed item is an equipped powerup: the equip button takes it off.
  bool EquipOrUnEquip = false;
  float timer = 0.0f;

  void OpenPreview(ShopItem* item);
  void Purchase();
  void Equip();
  void CheckIfBoughtPowerup();
  std::string randomText();

  void Awake() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  void ShowPurchasePopup(const ShopItem& item);
  // Writes what equipping or unequipping the item stores; returns the message's prefix, or
  // null when there is nothing to confirm.
  const char* Wear(const ShopItem& item);
};
