// The shipped hangar catalogue, against the way the store searches its lists.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/data/GameData.h"
#include "content/kit/AssetCatalog.h"
#include "content/kit/DataFile.h"

namespace {

// The shipped catalogue with the value at each pointer replaced.
ShopData ReadWith(const std::vector<std::pair<const char*, const char*>>& edits) {
  std::ifstream in(std::filesystem::path(DataFile::directory()) / "shop.json", std::ios::binary);
  nlohmann::json doc = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
  // Edits apply in order. An index one past the end of an array adds an element, so a pointer can
  // add an item as well as replace one.
  for (const auto& [pointer, value] : edits) doc[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(value);
  return ShopData::Read(DataFile::Parse("data/shop.json", doc.dump()).root());
}

// Ownership and equipment are substring tests on plain strings, so an item whose name lies
// inside another's, or inside the first-play value, would count as owned or worn with it.
TEST(ShopDataTest, NoItemNameLiesInsideAnotherOrInTheFirstPlayValue) {
  const ShopData shop = GameData::Load().shop;
  std::vector<std::string> names;
  // All() is expected to give guns, airplanes and powerups together, because a name must be
  // distinct across the three lists and not just within its own.
  for (const ShopData::Item* item : shop.All()) names.push_back(item->name);
  // Three guns, nine airplanes and however many powerups there are.
  ASSERT_EQ(names.size(), 3u + 9u + shop.powerups.size());
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = 0; j < names.size(); ++j) {
      if (i == j) continue;
      // The loops visit each pair both ways round, so it does not matter which name is the longer.
      // Two equal names fail as well, since a name contains itself.
      EXPECT_EQ(names[j].find(names[i]), std::string::npos) << names[i] << " in " << names[j];
    }
    // These two make up the first-play value and have to be found in it; any other name found
    // there would count as owned from the start.
    bool firstPlay = names[i] == "Airplane" || names[i] == "Pistol";
    EXPECT_EQ(std::string("AirplanePistol").find(names[i]) != std::string::npos, firstPlay) << names[i];
  }
  // With everything bought and every powerup worn, each name still occurs exactly once.
  std::string purchased = "AirplanePistol", equipped;
  // Joining the names can show a match that runs across the border of two neighbours, which
  // comparing them pair by pair cannot.
  for (const std::string& n : names) {
    if (n != "Airplane" && n != "Pistol") purchased += ", " + n;
  }
  for (const ShopData::Item& p : shop.powerups) equipped += p.name + ", ";
  for (const std::string& n : names) {
    size_t first = purchased.find(n);
    // Searching from one character after the first match finds a second one even if the two
    // overlap.
    EXPECT_EQ(purchased.find(n, first + 1), std::string::npos) << n;
  }
  for (const ShopData::Item& p : shop.powerups) {
    EXPECT_EQ(equipped.find(p.name, equipped.find(p.name) + 1), std::string::npos) << p.name;
  }
}

TEST(ShopDataTest, SellsTheGunsTheSkinsAndTheRadar) {
  const ShopData shop = GameData::Load().shop;
  std::vector<std::string> guns, skins;
  for (const ShopData::Item& g : shop.guns) guns.push_back(g.name);
  for (const ShopData::Item& a : shop.airplanes) skins.push_back(a.name);
  // Vectors compare element by element, so the order counts as well as the names, here and for the
  // skins.
  EXPECT_EQ(guns, (std::vector<std::string>{"Pistol", "Minigun", "Cannon"}));
  EXPECT_EQ(skins, AssetCatalog::Skins());
  // Guards the [0] below, which an empty list would not allow.
  ASSERT_FALSE(shop.powerups.empty());
  EXPECT_EQ(shop.powerups[0].name, "Radar");
}

TEST(ShopDataTest, RefusesNamesTheStoredListsWouldConfuse) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> edits;
    // The start of what follows the file name; a row may stop early where the rest of the text
    // does not matter.
    const char* message;
  };
  // These items have a picture and a cost like any other, leaving the name as the one thing to
  // refuse. "Rad" begins "Radar".
  const char* const rad = R"({"name": "Rad", "picture": "Sprites/IconRadar", "cost": 5})";
  // Lower case matters: "lane" lies within "AirplanePistol", in the middle of a word.
  const char* const lane = R"({"name": "lane", "picture": "Sprites/IconRadar", "cost": 5})";
  // With two equal names each lies inside the other, and the error names the first, items[0]. With
  // "Rad" it names items[1], because "Radar" does not lie inside "Rad".
  const char* const radar = R"({"name": "Radar", "picture": "Sprites/IconRadar", "cost": 5})";
  const Case cases[] = {
      {"inside another", {{"/powerups/items/1", rad}},
       "powerups.items[1].name: expected a name that is not part of another (it is inside \"Radar\")"},
      {"inside the first-play value", {{"/powerups/items/1", lane}}, "powerups.items[1].name: expected a name that "
                                                                     "is not part of another (it is inside "
                                                                     "\"AirplanePistol\")"},
      {"twice", {{"/powerups/items/1", radar}}, "powerups.items[0].name: expected a name that is not part of another"},
      {"with the separator", {{"/powerups/items/0/name", R"("Radar, Sonar")"}},
       "powerups.items[0].name: expected a name without commas"},
      {"no radar", {{"/powerups/items/0/name", R"("Sonar")"}}, "powerups.items: expected a list with the \"Radar\""},
      {"a gun the airplane has not", {{"/guns/items/1/name", R"("Gatling")"}},
       "guns.items: expected exactly the items Pistol, Minigun, Cannon"},
      {"a skin with no pictures", {{"/airplanes/items/8/name", R"("Interceptor")"}},
       "airplanes.items: expected exactly the items Airplane, Hornet"},
      {"a negative price", {{"/airplanes/items/2/cost", "-5"}}, "airplanes.items[2].cost: expected a whole number from 0"},
      {"a missing picture", {{"/guns/items/0/picture", R"("Sprites/IconPistl")"}}, "guns.items[0].picture: expected"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ReadWith(c.edits);
      // Records the failure and goes on, so one accepted case does not hide the others.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(std::string("data/shop.json: ") + c.message, 0), 0u) << e.what();
    }
  }
}

}  // namespace
