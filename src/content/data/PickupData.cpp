#include "content/data/PickupData.h"

#include "content/kit/DataNode.h"
#include "content/game/PlayArea.h"
#include "content/kit/Kit.h"
#include "platform/engine/Mathf.h"

namespace {

PickupData::Kind ReadKind(const DataNode& n, PickupData::Kind k) {
  k.duration = n["duration"].Float(0.0f, 600.0f);
  k.delay = n["delay"].Float(0.0f, 60.0f);
  k.coins = n.Int("coins", 0, 0, 100000);
  k.collectSound = SoundData::Read(n["collectSound"]);
  return k;
}

}  // namespace

PickupData PickupData::Read(const DataNode& node) {
  PickupData d;
  DataNode bar = node["bar"];
  d.bar.width = bar["width"].Float(0.05f, 10.0f);
  d.bar.height = bar["height"].Float(0.01f, 2.0f);
  d.bar.gap = bar["gap"].Float(0.0f, 5.0f);
  d.bar.colour = Kit::Colour(bar["colour"]);

  DataNode w = node["wobble"];
  d.wobble.rotation = w["rotation"].Float(0.0f, 90.0f);
  d.wobble.rotationFrequency = w["rotationFrequency"].Float(0.0f, 100.0f);
  // Past half its size the picture would turn inside out at the bottom of the swing.
  d.wobble.scale = w["scale"].Float(0.0f, 0.5f);
  d.wobble.scaleFrequency = w["scaleFrequency"].Float(0.0f, 100.0f);

  DataNode p = node["powerups"];
  // Whole seconds, as the spawner draws its waits; 0 would bring one every frame.
  d.powerups.timeBetweenSpawns = p["timeBetweenSpawns"].Int(1, 3600);
  d.powerups.drift = p["drift"].Float(0.0f, 10.0f);
  d.powerups.scale = p["scale"].Float(0.05f, 10.0f);
  d.powerups.radius = p["radius"].Float(0.05f, 5.0f);
  d.powerups.collectEffect = StripData::Read(p["collectEffect"]);
  for (Kind& k : d.powerups.kinds) k = ReadKind(p[k.key], k);

  DataNode c = node["parachuter"];
  d.parachuter.timeBetweenSpawns = c["timeBetweenSpawns"].Float(0.1f, 3600.0f);
  d.parachuter.drift = c["drift"].Float(0.0f, 10.0f);
  d.parachuter.scale = c["scale"].Float(0.05f, 10.0f);
  auto size = c["collider"].Pair("width and height", 0.05f, 10.0f);
  d.parachuter.collider = glm::vec2(size[0], size[1]);
  // It comes in with its centre on the screen's right edge; any wider and the "Bounds" edge
  // out there would end it as it appears.
  if (size[0] * d.parachuter.scale * 0.5f >= kBoundsClearance) {
    c["collider"].Fail("a width under " + TextFormat::Float(2.0f * kBoundsClearance / d.parachuter.scale) +
                       " at scale " + TextFormat::Float(d.parachuter.scale));
  }
  d.parachuter.timeToPickup = c["timeToPickup"].Float(0.0f, 60.0f);
  d.parachuter.explosion = StripData::Read(c["explosion"]);
  d.parachuter.collectingSound = SoundData::Read(c["collectingSound"]);
  d.parachuter.collectSound = SoundData::Read(c["collectSound"]);
  return d;
}
