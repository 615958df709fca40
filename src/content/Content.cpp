#include "content/Content.h"

#include "content/SandboxScene.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void RegisterContent(Engine& engine, const Options& /*options*/) {
  // The menu comes first: it is build index 0.
  engine.RegisterScene("Menu", [] { GameObject::Create("Main Camera")->tag = "MainCamera"; });
  RegisterSandboxScene(engine);
}
