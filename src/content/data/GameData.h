#pragma once

#include <array>

#include "content/data/AirplaneData.h"
#include "content/data/AudioData.h"
#include "content/data/BossData.h"
#include "content/data/EnemyData.h"
#include "content/data/GameOverData.h"
#include "content/data/GunData.h"
#include "content/data/OnlineData.h"
#include "content/data/PickupData.h"
#include "content/data/RadioData.h"
#include "content/data/RunData.h"
#include "content/data/SceneryData.h"
#include "content/data/ShopData.h"
#include "content/data/UpgradeData.h"
#include "content/data/WorldWaves.h"
#include "content/kit/StripData.h"
#include "shared/Worlds.h"

class DataFile;

// Every configured value of the game, read and checked once at start-up, before the first
// frame: the scenes are built from this, never from a file read in a frame.
struct GameData {
  RunData run;
  AirplaneData airplane;
  std::array<GunData, GunData::kKeys.size()> guns;  // in GunData::kKeys order
  UpgradeData upgrades;
  GameOverData gameOver;
  OnlineData online;
  AudioData audio;
  RadioData radio;
  SceneryData scenery;
  StripData hitSpark;     // where a player's bullet hits
  StripData playerDeath;  // the airplane's explosion
  EnemyData enemies;
  PickupData pickups;
  BossData bosses;  // the "bosses" section of enemies.json
  std::array<WorldWaves, Worlds::kAll.size()> worlds;  // by world index
  ShopData shop;

  // Reads data/game.json, guns.json, enemies.json, worlds.json and shop.json from
  // DataFile::directory(). Throws DataError naming the file, the key and what was expected.
  static GameData Load();
  static GameData Read(const DataFile& game, const DataFile& guns, const DataFile& enemies, const DataFile& worlds,
                       const DataFile& shop);
};
