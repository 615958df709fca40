/*
 * Builds an AirplaneData from its node in one pass, passing each number's permitted range with the
 * key, so limits are changed here and not where the values are used.
 */
#include "content/data/AirplaneData.h"

#include "content/kit/DataNode.h"
#include "content/kit/Kit.h"
#include "content/kit/ShakeData.h"

AirplaneData AirplaneData::Read(const DataNode& node) {
  AirplaneData a;
  // The upper limit is the whole view width, twice the half width, because x is measured from the
  // left edge and not from the middle.
  a.x = node["x"].Float(0.0f, 2.0f * Kit::kViewHalfWidth);
  a.defaultMoveSpeed = node["defaultMoveSpeed"].Float(0.0f, 100.0f);
  a.defaultBulletSpeed = node["defaultBulletSpeed"].Float(0.0f, 1000.0f);
  // These limit a rotation component, hence -1 to 1 and not degrees.
  a.maxAngleUp = node["maxAngleUp"].Float(-1.0f, 1.0f);
  a.maxAngleDown = node["maxAngleDown"].Float(-1.0f, 1.0f);
  a.maxStreakTimer = node["maxStreakTimer"].Float(0.1f, 60.0f);
  a.scale = node["scale"].Float(0.05f, 10.0f);
  auto collider = node["collider"].Pair("width and height", 0.05f, 20.0f);
  a.collider = glm::vec2(collider[0], collider[1]);
  a.nitroShake = ReadShakePreset(node["nitroShake"], "nitro");
  a.damageShake = ReadShakePreset(node["damageShake"], "damage");
  a.healthGain = SoundData::Read(node["healthGain"]);
  a.nitroPowerup = SoundData::Read(node["nitroPowerup"]);
  a.streakEnd = SoundData::Read(node["streakEnd"]);
  a.streakStart = SoundData::Read(node["streakStart"]);
  a.streakElim = SoundData::Read(node["streakElim"]);
  a.deathSound = SoundData::Read(node["deathSound"]);
  return a;
}
