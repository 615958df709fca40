#include "content/Content.h"

#include <functional>
#include <memory>
#include <optional>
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

// The run's and the arena's templates load pictures and sounds the menu does not show: they
// are registered when a scene that needs them is first asked for, not before the menu's first
// frame. The arena's airplane and bullets reuse the run's templates, so those come once.
class SceneTemplates {
 public:
  SceneTemplates(ContentOptions options, std::shared_ptr<const GameData> data)
      : options_(std::move(options)), data_(std::move(data)) {}

  std::function<void()> Run(Engine& engine) {
    if (!run_) {
      WorldEnemies enemies = WorldEnemies::Register(engine, data_->enemies, data_->bosses, options_.recordBoss);
      run_ = GameSceneBuilder(options_, data_, Game(engine), enemies);
    }
    return run_;
  }
  std::function<void()> Online(Engine& engine) {
    if (!online_) online_ = OnlineSceneBuilder(data_, OnlineTemplates::Register(engine, *data_, Game(engine), options_.gun));
    return online_;
  }

 private:
  const GameTemplates& Game(Engine& engine) {
    if (!game_) game_ = GameTemplates::Register(engine, *data_);
    return *game_;
  }

  ContentOptions options_;
  std::shared_ptr<const GameData> data_;
  std::optional<GameTemplates> game_;
  std::function<void()> run_, online_;
};

void RegisterOnFirstLoad(Engine& engine, const ContentOptions& options, std::shared_ptr<const GameData> data) {
  auto templates = std::make_shared<SceneTemplates>(options, std::move(data));
  engine.RegisterScene(kGameSceneName, [templates] { templates->Run(Engine::Current())(); });
  engine.RegisterScene(kOnlineSceneName, [templates] { templates->Online(Engine::Current())(); });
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
  RegisterOnFirstLoad(engine, options, shared);
  RegisterSandboxScene(engine);
  RegisterGalleryScene(engine);
}

void RegisterContent(Engine& engine, const ContentOptions& options) {
  RegisterContent(engine, options, GameData::Load());
}
