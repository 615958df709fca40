#include "frontend/WorldEnabler.h"

#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "platform/engine/GameObject.h"

namespace {
void Set(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void WorldEnabler::Awake() { again = true; }

void WorldEnabler::Start() { Check(); }

void WorldEnabler::FixedUpdate() {
  if (!Game::instance) return;
  Check();
  again = Game::instance->updateScene;
}

void WorldEnabler::Check() {
  if (!Bootstrapper::instance || !again) return;
  const std::string& world = Bootstrapper::instance->chosenWorld;
  if (world == "Overworld" || world == "Atlantis" || world == "Overearth") {
    Set(worldOne, world == "Overworld");
    Set(worldTwo, world == "Atlantis");
    Set(worldThree, world == "Overearth");
    Set(worldFour, false);
  } else if (world == "Russia") {
    Set(worldOne, false);
    Set(worldTwo, false);
    Set(worldThree, false);
    // A scene without a fourth world shows the first one.
    Set(worldFour ? worldFour : worldOne, true);
  }
}
