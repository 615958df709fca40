/*
 * Reads one gun's entry and checks each value against its range. The index selects both the key to
 * read and the name that entry must carry, so it has to be below the size of kKeys.
 */
#include "content/data/GunData.h"

#include "content/kit/AssetNames.h"
#include "content/kit/DataNode.h"
#include "content/kit/ShakeData.h"

GunData GunData::Read(const DataNode& file, size_t index) {
  DataNode n = file[kKeys[index]];
  GunData g;
  // The name is the gun's identity in the store and the shop, not a caption.
  g.name = n["name"].String();
  if (g.name != kNames[index]) n["name"].Fail("\"" + std::string(kNames[index]) + "\"");
  g.shootRate = n["shootRate"].Float(0.01f, 10.0f);
  g.damage = n["damage"].Float(0.0f, 10000.0f);
  g.bulletSprite = AssetNames::Sprite(n["bulletSprite"]);
  auto size = n["bulletSize"].Pair("width and height", 0.01f, 10.0f);
  g.bulletSize = glm::vec2(size[0], size[1]);
  g.recoil = n["recoil"].Float(0.0f, 100.0f);
  g.miniGunStyle = n["miniGunStyle"].Bool();
  // Read as a whole number, 30 when the key is absent, then held as a float.
  g.maxShots = static_cast<float>(n.Int("maxShots", 30, 1, 10000));
  g.reloadMultiplier = n.Float("reloadMultiplier", 0.0f, 0.0f, 1000.0f);
  g.damageInfluence = n["damageInfluence"].Float(0.0f, 100.0f);
  g.reloadInfluence = n["reloadInfluence"].Float(0.0f, 100.0f);
  g.flash = StripData::Read(n["flash"]);
  g.shot = SoundData::Read(n["shot"]);
  // Without their keys the two wind sounds stay empty optionals, so test them before use.
  if (n.Has("windUp")) g.windUp = SoundData::Read(n["windUp"]);
  if (n.Has("windDown")) g.windDown = SoundData::Read(n["windDown"]);
  g.shake = ReadShakePreset(n["shake"], g.name + " shot");
  return g;
}
