#include "content/Content.h"

#include "content/dev/GalleryScene.h"
#include "content/game/GameScene.h"
#include "content/menu/MenuScene.h"
#include "content/dev/SandboxScene.h"
#include "platform/engine/Engine.h"

void RegisterContent(Engine& engine, const ContentOptions& options) {
  // The menu comes first: it is build index 0.
  RegisterMenuScene(engine);
  RegisterWorldTemplates(engine);
  RegisterGameScene(engine, options);
  RegisterSandboxScene(engine);
  RegisterGalleryScene(engine);
}
