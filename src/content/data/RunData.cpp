#include "content/data/RunData.h"

#include "content/kit/DataNode.h"
#include "shared/Worlds.h"

RunData RunData::Read(const DataNode& node) {
  RunData r;
  r.world = node["world"].String();
  if (!Worlds::Find(r.world)) node["world"].Fail("one of the worlds " + Worlds::IdList());
  // Six statistics share the points; a thousand is far past what a slider can show.
  r.maxUpgrades = node["maxUpgrades"].Int(0, 1000);
  r.upgradesLeft = node["upgradesLeft"].Int(0, r.maxUpgrades);
  r.speed = node["speed"].Float(0.0f, 100.0f);
  return r;
}
