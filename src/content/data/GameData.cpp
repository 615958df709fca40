/*
 * Builds the one GameData value from the five JSON files. Load opens them and passes them to Read,
 * which fills a fresh struct section by section; each section's own Read picks out and checks its
 * keys. Most sections come from game.json, while enemies and bosses share enemies.json.
 */
#include "content/data/GameData.h"

#include "content/kit/DataFile.h"

GameData GameData::Load() {
  return Read(DataFile::Load("game.json"), DataFile::Load("guns.json"), DataFile::Load("enemies.json"),
              DataFile::Load("worlds.json"), DataFile::Load("shop.json"));
}

GameData GameData::Read(const DataFile& game, const DataFile& guns, const DataFile& enemies, const DataFile& worlds,
                        const DataFile& shop) {
  GameData d;
  d.run = RunData::Read(game["game"]);
  d.airplane = AirplaneData::Read(game["airplane"]);
  for (size_t i = 0; i < d.guns.size(); ++i) d.guns[i] = GunData::Read(guns.root(), i);
  d.upgrades = UpgradeData::Read(game["upgrades"]);
  d.gameOver = GameOverData::Read(game["gameOver"]);
  d.online = OnlineData::Read(game["online"]);
  d.audio = AudioData::Read(game.root());
  d.radio = RadioData::Read(game["radio"]);
  d.scenery = SceneryData::Read(game["scenery"]);
  d.hitSpark = StripData::Read(game["effects"]["hitSpark"]);
  d.playerDeath = StripData::Read(game["effects"]["playerDeath"]);
  d.enemies = EnemyData::Read(enemies.root());
  d.pickups = PickupData::Read(game["pickups"]);
  d.bosses = BossData::Read(enemies["bosses"]);
  // The entry is looked up by the world's id but stored at its index, so the order inside
  // worlds.json does not matter.
  for (const WorldInfo& world : Worlds::kAll) {
    d.worlds[static_cast<size_t>(world.index)] = WorldWaves::Read(worlds[world.id]);
  }
  d.shop = ShopData::Read(shop.root());
  return d;
}
