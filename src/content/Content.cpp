#include "content/Content.h"

#include "content/GalleryScene.h"
#include "content/GameScene.h"
#include "content/MenuScene.h"
#include "content/SandboxScene.h"
#include "platform/engine/Engine.h"

void RegisterContent(Engine& engine, const Options& options) {
  // The menu comes first: it is build index 0.
  RegisterMenuScene(engine);
  RegisterWorldTemplates(engine);
  RegisterGameScene(engine, options);
  RegisterSandboxScene(engine);
  RegisterGalleryScene(engine);
}
