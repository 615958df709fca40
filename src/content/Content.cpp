#include "content/Content.h"

#include <memory>

#include "content/data/GameData.h"
#include "content/dev/GalleryScene.h"
#include "content/dev/SandboxScene.h"
#include "content/game/GameScene.h"
#include "content/game/GameTemplates.h"
#include "content/game/WorldEnemies.h"
#include "content/menu/MenuScene.h"
#include "platform/engine/Engine.h"

void RegisterContent(Engine& engine, const ContentOptions& options, const GameData& data) {
  auto shared = std::make_shared<const GameData>(data);
  // The menu comes first: it is build index 0.
  RegisterMenuScene(engine);
  WorldEnemies enemies = WorldEnemies::Register(engine, shared->enemies);
  GameTemplates templates = GameTemplates::Register(engine, *shared);
  RegisterGameScene(engine, options, shared, templates, enemies);
  RegisterSandboxScene(engine);
  RegisterGalleryScene(engine);
}

void RegisterContent(Engine& engine, const ContentOptions& options) {
  RegisterContent(engine, options, GameData::Load());
}
