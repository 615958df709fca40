/*
 * Registers a scene under kGameSceneName whose builder creates no objects.
 */
#include "content/GameScene.h"

#include "platform/engine/Engine.h"

void RegisterGameScene(Engine& engine, const Options& /*options*/) {
  engine.RegisterScene(kGameSceneName, [] {});
}
