#include "content/data/RunData.h"

#include "content/kit/DataNode.h"
#include "frontend/UpgradeButton.h"
#include "shared/Worlds.h"

RunData RunData::Read(const DataNode& node) {
  RunData r;
  r.world = node["world"].String();
  if (!Worlds::Find(r.world)) node["world"].Fail("one of the worlds " + Worlds::IdList());
  // Six statistics share the points; a thousand is far past what a slider can show.
  r.maxUpgrades = node["maxUpgrades"].Int(0, 1000);
  r.upgradesLeft = node["upgradesLeft"].Int(0, r.maxUpgrades);
  // Rescues grant points in pairs and parachuters stop coming once the run holds the cap; with
  // an odd cap or an odd start, a rescue one below the cap would leave a point the shop
  // cannot take.
  // Points past what the six statistics take could never be spent.
  constexpr int kSpendable = 6 * UpgradeButton::kMaxPoints;
  if (r.maxUpgrades > kSpendable) {
    node["maxUpgrades"].Fail("at most " + std::to_string(kSpendable) + ", the points the six statistics take");
  }
  if (r.maxUpgrades % 2 != 0) node["maxUpgrades"].Fail("an even whole number (rescues give points in pairs)");
  if (r.upgradesLeft % 2 != 0) node["upgradesLeft"].Fail("an even whole number (rescues give points in pairs)");
  r.speed = node["speed"].Float(0.0f, 100.0f);
  return r;
}
