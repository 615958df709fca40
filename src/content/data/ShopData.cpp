/*
 * Reads the shop's three tabs and checks their item names against the rest of the game and against
 * each other. ReadTab turns each tab into a list of items; Read then requires the exact guns and
 * airplanes, a radar among the powerups, and names that do not lie inside one another. Clash does
 * that last test over the names of all tabs together, so the lists must be filled before it runs.
 */
#include "content/data/ShopData.h"

#include <algorithm>

#include "content/data/GunData.h"
#include "content/kit/AssetCatalog.h"
#include "content/kit/AssetNames.h"
#include "content/kit/DataNode.h"

namespace {

constexpr int kMaxCost = 1000000;
constexpr const char* kRadar = "Radar";

struct Layout {
  float rotation = 0.0f;
  glm::vec2 size{200.0f};
  glm::vec2 position{0.0f};
};

Layout ReadLayout(const DataNode& n) {
  Layout l;
  l.rotation = n.Float("rotation", 0.0f, -360.0f, 360.0f);
  auto size = n["size"].Pair("width and height", 1.0f, 1080.0f);
  l.size = glm::vec2(size[0], size[1]);
  auto position = n["position"].Pair("x and y", -1000.0f, 1000.0f);
  l.position = glm::vec2(position[0], position[1]);
  return l;
}

ShopData::Item ReadItem(const DataNode& n, shopItemType type, const Layout& tabLayout) {
  ShopData::Item item;
  item.type = type;
  // An empty name is refused too, as it would be found inside every other name.
  item.name = n["name"].String();
  // The stored lists separate entries with ", "; a name holding one would split in two.
  if (item.name.empty() || item.name.find(',') != std::string::npos) n["name"].Fail("a name without commas");
  item.picture = AssetNames::Sprite(n["picture"]);
  item.description = n.String("description", "");
  item.cost = n["cost"].Int(0, kMaxCost);
  // An item's own preview replaces the tab's layout as a whole: if it leaves out the rotation, the
  // item gets 0, not the tab's angle.
  Layout l = n.Has("preview") ? ReadLayout(n["preview"]) : tabLayout;
  item.rotation = l.rotation;
  item.size = l.size;
  item.position = l.position;
  return item;
}

std::vector<ShopData::Item> ReadTab(const DataNode& file, std::string_view key, shopItemType type) {
  DataNode tab = file[key];
  Layout layout = ReadLayout(tab["preview"]);
  DataNode list = tab["items"];
  std::vector<ShopData::Item> items;
  for (size_t i = 0; i < list.size(); ++i) items.push_back(ReadItem(list[i], type, layout));
  return items;
}

// The tab must sell exactly `names` (other parts of the game read them), each once.
void RequireExactly(const DataNode& file, std::string_view key, const std::vector<ShopData::Item>& items,
                    const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  DataNode node = file[key]["items"];
  // With equal sizes and each distinct wanted name found exactly once below, there is no room left
  // for an extra or repeated item.
  if (items.size() != names.size()) node.Fail("exactly the items " + list);
  for (const std::string& n : names) {
    auto found = std::count_if(items.begin(), items.end(), [&](const ShopData::Item& i) { return i.name == n; });
    if (found != 1) node.Fail("exactly the items " + list);
  }
}

std::vector<std::string> GunNames() { return {GunData::kNames.begin(), GunData::kNames.end()}; }

}  // namespace

const std::vector<ShopData::Item>& ShopData::Tab(shopItemType type) const {
  switch (type) {
    case shopItemType::Gun:
      return guns;
    case shopItemType::Airplane:
      return airplanes;
    case shopItemType::Powerup:
      break;
  }
  // Powerup leaves the switch by its break and ends up here, as would a value outside the three
  // cases.
  return powerups;
}

// The pointers lead into this object's own lists, so they hold only while those lists live and are
// not changed.
std::vector<const ShopData::Item*> ShopData::All() const {
  std::vector<const Item*> all;
  for (const auto* tab : {&guns, &airplanes, &powerups}) {
    for (const Item& item : *tab) all.push_back(&item);
  }
  return all;
}

std::string ShopData::Clash(std::string_view name, const std::vector<std::string>& others) {
  // The two names written run together on first play lie inside it by right; any other name
  // there ("lane", "eP") would count as owned from the start.
  bool firstPlayEntry = name == "Airplane" || name == "Pistol";
  if (!firstPlayEntry && kFirstPlayPurchases.find(name) != std::string_view::npos) {
    return std::string(kFirstPlayPurchases);
  }
  // For "Pistol" among "Pistol" and "Pistol Mk2", the first is skipped as its own entry and the
  // second is returned as the clash.
  bool self = false;
  for (const std::string& other : others) {
    // Its own entry once; a second entry of the same name is a clash too.
    if (other == name && !self) {
      self = true;
      continue;
    }
    if (other.find(name) != std::string::npos) return other;
  }
  return "";
}

ShopData ShopData::Read(const DataNode& file) {
  ShopData d;
  d.guns = ReadTab(file, "guns", shopItemType::Gun);
  d.airplanes = ReadTab(file, "airplanes", shopItemType::Airplane);
  d.powerups = ReadTab(file, "powerups", shopItemType::Powerup);
  RequireExactly(file, "guns", d.guns, GunNames());
  RequireExactly(file, "airplanes", d.airplanes, AssetCatalog::Skins());
  // Only this one powerup is required by name; the tab may sell others beside it.
  bool radar = std::any_of(d.powerups.begin(), d.powerups.end(), [](const Item& i) { return i.name == kRadar; });
  if (!radar) file["powerups"]["items"].Fail("a list with the \"Radar\" powerup");

  // Names from all three tabs go into one list, so a powerup's name is also tested against guns
  // and airplanes.
  std::vector<std::string> names;
  for (const Item* item : d.All()) names.push_back(item->name);
  const char* keys[] = {"powerups", "guns", "airplanes"};
  for (const char* key : keys) {
    DataNode list = file[key]["items"];
    for (size_t i = 0; i < list.size(); ++i) {
      // The name is taken from the file node again so that a failure points at the very entry that
      // clashes.
      std::string name = list[i]["name"].String();
      std::string inside = Clash(name, names);
      if (!inside.empty()) list[i]["name"].Fail("a name that is not part of another (it is inside \"" + inside + "\")");
    }
  }
  return d;
}
