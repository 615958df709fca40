/*
 * Reads the boss data in two stages: first the shot, beam, effects and sounds that bosses share,
 * then one entry for each world, found by id and stored by index. A firing pattern is checked tick
 * by tick while it is read, and WritePattern turns such a list back into text of the same form. A
 * bad value ends the reading with an exception, so no half-filled result reaches the caller.
 */
#include "content/data/BossData.h"

#include <cstdio>

#include "content/kit/AssetNames.h"
#include "content/kit/DataNode.h"
#include "content/kit/Kit.h"
#include "content/kit/ShakeData.h"

namespace {

// A pattern longer than an hour could not be meant.
constexpr float kLongestPattern = 3600.0f;

glm::vec2 Vec(const std::array<float, 2>& pair) { return {pair[0], pair[1]}; }

BossData::World ReadWorld(const DataNode& n) {
  BossData::World w;
  w.sprite = AssetNames::Sprite(n["sprite"]);
  w.size = Vec(n["size"].Pair("the picture's length and height", 0.5f, 20.0f));
  w.scale = n["scale"].Float(0.05f, 10.0f);
  w.inset = n["inset"].Float(0.0f, 20.0f);
  // A kill pays 2 × worth + 2 coins, like any enemy's.
  w.worth = n["worth"].Int(0, 10000);
  w.shootSpeed = n["shootSpeed"].Float(0.0f, 100.0f);
  w.shotDamage = n["shotDamage"].Float(0.0f, 1000.0f);
  w.laserDamage = n["laserDamage"].Float(0.0f, 1000.0f);
  w.bulletSpeed = n["bulletSpeed"].Float(0.0f, 100.0f);
  w.shotTint = Kit::Colour(n["shotTint"]);
  w.beamColour = Kit::Colour(n["beamColour"]);
  w.barColour = Kit::Colour(n["barColour"]);
  w.shake = ReadShakePreset(n["shake"], "boss explosion");
  w.pattern = BossData::ReadPattern(n["pattern"]);
  return w;
}

}  // namespace

std::vector<BossData::Step> BossData::ReadPattern(const DataNode& list) {
  std::vector<Step> out;
  for (size_t i = 0; i < list.size(); ++i) {
    DataNode n = list[i];
    Step s;
    s.t = n["t"].Float(0.0f, kLongestPattern);
    std::string fire = n["fire"].String();
    // Fail throws, so a misspelt word can't slip through and become a shot on the next line.
    if (fire != "shot" && fire != "laser") n["fire"].Fail("\"shot\" or \"laser\"");
    s.laser = fire == "laser";
    // Playback only moves forward: a tick earlier than the one before would fire late.
    if (!out.empty() && s.t < out.back().t) n["t"].Fail("a time no earlier than the tick before");
    // Equal times are accepted, so a shot and a laser may go off together: 1.5, 1.5, 2 passes,
    // while 1.5, 1.2 fails.
    out.push_back(s);
  }
  if (out.empty()) list.Fail("a pattern of at least one tick");
  return out;
}

std::string BossData::WritePattern(const std::vector<Step>& pattern) {
  std::string out = "[";
  for (size_t i = 0; i < pattern.size(); ++i) {
    char tick[64];
    // Times are rounded to hundredths, so 1.234 comes back as 1.23; rounding can make two ticks
    // equal but can't reverse them. The longest tick ReadPattern admits takes 31 characters, well
    // within the buffer.
    std::snprintf(tick, sizeof tick, "{\"t\": %.2f, \"fire\": \"%s\"}", static_cast<double>(pattern[i].t),
                  pattern[i].laser ? "laser" : "shot");
    // The comma goes before each tick except the first, which avoids a trailing one. An empty
    // pattern still gives a valid list, but ReadPattern would refuse it.
    out += (i == 0 ? "\n  " : ",\n  ");
    out += tick;
  }
  out += "\n]\n";
  return out;
}

BossData BossData::Read(const DataNode& root) {
  BossData b;
  DataNode shot = root["shot"];
  b.shot.sprite = AssetNames::Sprite(shot["sprite"]);
  b.shot.radius = shot["radius"].Float(0.01f, 5.0f);
  b.shot.scale = shot.Float("scale", 1.0f, 0.01f, 10.0f);
  DataNode laser = root["laser"];
  b.laser.sprite = AssetNames::Sprite(laser["sprite"]);
  b.laser.length = laser["length"].Float(0.5f, 100.0f);
  b.laser.width = laser["width"].Float(0.01f, 10.0f);
  // Often enough to hurt, rarely enough that one pass through the beam is survivable.
  b.laser.hitInterval = laser["hitInterval"].Float(0.05f, 10.0f);
  // The beam lives 3 s: a longer warm-up would leave it harmless.
  b.laser.warmUp = laser["warmUp"].Float(0.0f, 2.5f);
  b.muzzleFlash = StripData::Read(root["muzzleFlash"]);
  b.explosion = StripData::Read(root["explosion"]);
  b.explosionSound = SoundData::Read(root["explosionSound"]);
  b.shootSound = SoundData::Read(root["shootSound"]);
  b.healthBar = Vec(root["healthBar"].Pair("width and height", 0.01f, 20.0f));
  for (const WorldInfo& world : Worlds::kAll) {
    // The array has one slot per world, so indexes must be distinct and run from 0 to one less
    // than the count.
    b.worlds[static_cast<size_t>(world.index)] = ReadWorld(root["worlds"][world.id]);
  }
  return b;
}
