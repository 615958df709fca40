#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "frontend/shopItemType.h"

class DataNode;

// The hangar's catalogue (data/shop.json): every item on sale, tab by tab, with its price,
// picture and how the preview lays the picture out.
//
// What a player owns and wears is stored as plain strings searched for each name, so the
// names are checked here: none may lie inside another, nor inside the first-play value
// "AirplanePistol", or owning one item would count as owning another.
struct ShopData {
  static constexpr std::string_view kFirstPlayPurchases = "AirplanePistol";

  struct Item {
    shopItemType type = shopItemType::Powerup;
    std::string name;
    std::string picture;  // sprite resource path
    std::string description;
    int cost = 0;
    float rotation = 0.0f;        // preview picture, degrees about the view axis
    glm::vec2 size{200.0f};       // preview picture
    glm::vec2 position{0.0f};     // preview picture, before the preview's shift down
  };

  std::vector<Item> guns, airplanes, powerups;  // in the order the tabs show them

  const std::vector<Item>& Tab(shopItemType type) const;
  // Every item, guns first.
  std::vector<const Item*> All() const;

  static ShopData Read(const DataNode& file);
  // The name inside which `name` lies (another item's, or the first-play value), or empty.
  static std::string Clash(std::string_view name, const std::vector<std::string>& others);
};
