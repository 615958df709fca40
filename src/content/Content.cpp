#include "content/Content.h"

#include <functional>
#include <memory>
#include <utility>

#include "content/data/GameData.h"
#include "content/dev/GalleryScene.h"
#include "content/dev/SandboxScene.h"
#include "content/game/GameScene.h"
#include "content/game/GameTemplates.h"
#include "content/game/WorldEnemies.h"
#include "content/menu/MenuScene.h"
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

// The run's templates load every world's pictures and sounds, which the menu does not show:
// they are registered when a run is first asked for, not before the menu's first frame.
void RegisterRunOnFirstLoad(Engine& engine, const ContentOptions& options, std::shared_ptr<const GameData> data) {
  auto build = std::make_shared<std::function<void()>>();
  engine.RegisterScene(kGameSceneName, [options, data, build] {
    if (!*build) {
      Engine& current = Engine::Current();
      WorldEnemies enemies = WorldEnemies::Register(current, data->enemies, data->bosses, options.recordBoss);
      GameTemplates templates = GameTemplates::Register(current, *data);
      *build = GameSceneBuilder(options, data, templates, enemies);
    }
    (*build)();
  });
}

}  // namespace

void RegisterContent(Engine& engine, const ContentOptions& options, const GameData& data) {
  GameData run = data;
  if (options.startOnBoss) StartOnBoss(run);
  auto shared = std::make_shared<const GameData>(std::move(run));
  // The menu comes first: it is build index 0. Of the run's templates it needs only the
  // Bootstrapper's.
  RegisterBootstrapperTemplate(engine);
  RegisterMenuScene(engine, shared->shop);
  RegisterRunOnFirstLoad(engine, options, shared);
  RegisterSandboxScene(engine);
  RegisterGalleryScene(engine);
}

void RegisterContent(Engine& engine, const ContentOptions& options) {
  RegisterContent(engine, options, GameData::Load());
}
