/*
 * Fills EnemyData from the root node: effects and sounds common to all enemies first, then the
 * levels by position, then each world's damage and colours, found by id and stored by index. Small
 * readers handle one kind of node each and return a finished value. Levels and worlds stay
 * separate, so an enemy's numbers come from one entry of each.
 */
#include "content/data/EnemyData.h"

#include "content/kit/AssetNames.h"
#include "content/kit/DataNode.h"
#include "content/kit/Kit.h"
#include "content/kit/ShakeData.h"

namespace {

glm::vec2 Vec(const std::array<float, 2>& pair) { return {pair[0], pair[1]}; }

EnemyData::Bullet ReadBullet(const DataNode& n) {
  EnemyData::Bullet b;
  b.sprite = AssetNames::Sprite(n["sprite"]);
  b.radius = n["radius"].Float(0.01f, 5.0f);
  b.scale = n.Float("scale", 1.0f, 0.01f, 10.0f);
  b.lifetime = n["lifetime"].Float(0.1f, 60.0f);
  return b;
}

EnemyData::HitEffect ReadHitEffect(const DataNode& n) {
  EnemyData::HitEffect h;
  // Each burst is a particle pool of this size.
  h.count = n["count"].Int(1, 256);
  h.speed = Vec(n["speed"].Pair("slowest and fastest", 0.0f, 100.0f));
  h.lifetime = Vec(n["lifetime"].Pair("shortest and longest", 0.0f, 10.0f));
  h.size = Vec(n["size"].Pair("smallest and largest", 0.0f, 10.0f));
  h.colour = Kit::Colour(n["colour"]);
  return h;
}

// The strip's keys and the sound share one node: the strip is read from the node itself and the
// sound from its "sound" key.
EnemyData::Explosion ReadExplosion(const DataNode& n) { return {StripData::Read(n), SoundData::Read(n["sound"])}; }

// Reads what sets one level apart. At the highest worth allowed, 10000, a kill pays 2 * 10000 + 2
// = 20002 coins.
EnemyData::Level ReadLevel(const DataNode& n) {
  EnemyData::Level l;
  l.size = Vec(n["size"].Pair("the picture's length and height", 0.05f, 20.0f));
  l.scale = n["scale"].Float(0.05f, 10.0f);
  // A kill pays 2 × worth + 2 coins; ten thousand keeps a run's sum far from overflowing.
  l.worth = n["worth"].Int(0, 10000);
  l.bulletSpeed = n["bulletSpeed"].Float(0.0f, 100.0f);
  l.sinIntensity = n["sinIntensity"].Float(0.0f, 50.0f);
  l.sinFrequency = n["sinFrequency"].Float(0.0f, 50.0f);
  std::string kind = n["explosion"].String();
  if (kind != "Small" && kind != "Large") n["explosion"].Fail("\"Small\" or \"Large\"");
  // After the check above just two words remain, so one flag is enough; it tells which of the
  // shared small and large explosions the level uses.
  l.largeExplosion = kind == "Large";
  l.shake = ReadShakePreset(n["shake"], "explosion");
  return l;
}

EnemyData::World ReadWorld(const DataNode& n) {
  EnemyData::World w;
  w.bulletDamage = n["bulletDamage"].Float(0.0f, 1000.0f);
  w.bulletTint = Kit::Colour(n["bulletTint"]);
  w.healthBar = Kit::Colour(n["healthBar"]);
  return w;
}

}  // namespace

EnemyData EnemyData::Read(const DataNode& root) {
  EnemyData e;
  e.bullet = ReadBullet(root["bullet"]);
  e.hitMarker = StripData::Read(root["hitMarker"]);
  e.hitEffect = ReadHitEffect(root["hitEffect"]);
  e.muzzleFlash = StripData::Read(root["muzzleFlash"]);
  e.small = ReadExplosion(root["explosions"]["Small"]);
  e.large = ReadExplosion(root["explosions"]["Large"]);
  e.shot = SoundData::Read(root["shot"]);
  e.shieldImpact = SoundData::Read(root["shieldImpact"]);
  DataNode bar = root["healthBar"];
  e.healthBar.width = bar["width"].Float(0.01f, 10.0f);
  e.healthBar.height = bar["height"].Float(0.01f, 2.0f);
  // The gap may be 0, which lets the bar touch the enemy, while width and height must stay above 0
  // to be visible.
  e.healthBar.gap = bar["gap"].Float(0.0f, 5.0f);
  DataNode levels = root["levels"];
  // The count is checked before the loop, so each slot has an entry to read and a fourth level is
  // reported instead of being silently dropped.
  if (levels.size() != e.levels.size()) levels.Fail("three enemy levels");
  for (size_t i = 0; i < e.levels.size(); ++i) e.levels[i] = ReadLevel(levels[i]);
  for (const WorldInfo& world : Worlds::kAll) {
    // The slot comes from the world's index and the data from its id, so the order of worlds in
    // the file doesn't matter.
    e.worlds[static_cast<size_t>(world.index)] = ReadWorld(root["worlds"][world.id]);
  }
  return e;
}
