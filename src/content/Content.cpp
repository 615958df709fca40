#include "content/Content.h"

#include <memory>
#include <utility>

#include "content/data/GameData.h"
#include "content/dev/GalleryScene.h"
#include "content/dev/SandboxScene.h"
#include "content/game/GameScene.h"
#include "content/game/GameTemplates.h"
#include "content/game/WorldEnemies.h"
#include "content/menu/MenuScene.h"
#include "content/online/OnlineScene.h"
#include "content/online/OnlineTemplates.h"
#include "platform/engine/Engine.h"

namespace {

// A quick way to the end of a world while working on its boss.
void StartOnBoss(GameData& data) {
  for (WorldWaves& world : data.worlds) {
    for (size_t i = 0; i < world.entries.size(); ++i) {
      if (world.entries[i].boss) world.startOffOnWave = static_cast<int>(i) + 1;
    }
  }
}

}  // namespace

void RegisterContent(Engine& engine, const ContentOptions& options, const GameData& data) {
  GameData run = data;
  if (options.startOnBoss) StartOnBoss(run);
  auto shared = std::make_shared<const GameData>(std::move(run));
  // The menu comes first: it is build index 0.
  RegisterMenuScene(engine);
  WorldEnemies enemies = WorldEnemies::Register(engine, shared->enemies, shared->bosses, options.recordBoss);
  GameTemplates templates = GameTemplates::Register(engine, *shared);
  RegisterGameScene(engine, options, shared, templates, enemies);
  RegisterOnlineScene(engine, shared, OnlineTemplates::Register(engine, *shared, templates, options.gun));
  RegisterSandboxScene(engine);
  RegisterGalleryScene(engine);
}

void RegisterContent(Engine& engine, const ContentOptions& options) {
  RegisterContent(engine, options, GameData::Load());
}
