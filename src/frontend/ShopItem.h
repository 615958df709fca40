#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "frontend/shopItemType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class Text;
struct Sprite;

// One tile of the hangar: an item the player can buy, with its name and price tag, and the
// picture and layout its preview shows. A tap on the tile opens the preview.
class ShopItem : public Component {
 public:
  static constexpr const char* kBought = "BOUGHT";
  static constexpr const char* kEquipped = "EQUIPPED";

  shopItemType shopType = shopItemType::Powerup;
  std::string itemName;
  std::shared_ptr<const Sprite> itemImage;
  std::string itemDescription;
  int cost = 0;
  // How the preview lays the picture out: Euler angles, the rectangle's size (x, y) and its
  // local position before the preview's own shift down.
  glm::vec3 imageRotation{0.0f};
  glm::vec3 imageSCale{1.0f};
  glm::vec3 imagePos{1.0f};
  Ref<Text> itemNameText;
  // Optional: a tile without a price tag keeps the texts it was built with.
  Ref<Text> priceTagText;
  Ref<GameObject> coin;
  // Whether the balance covers the cost, refreshed each physics step.
  bool canBuy = false;

  void OpenShop();

  void Awake() override;
  void FixedUpdate() override;
};
