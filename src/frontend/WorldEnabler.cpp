/*
 * Keeps one world's scenery active to match the Bootstrapper's chosen world. Start makes the first
 * pass, and FixedUpdate repeats it for as long as the game's updateScene flag asks.
 */
#include "frontend/WorldEnabler.h"

#include <iterator>

#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "shared/Worlds.h"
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
  // Taken after the check, so a raised updateScene leads to a pass on the next step.
  again = Game::instance->updateScene;
}

void WorldEnabler::Check() {
  if (!Bootstrapper::instance || !again) return;
  const WorldInfo* chosen = Worlds::Find(Bootstrapper::instance->chosenWorld);
  if (!chosen) return;
  const Ref<GameObject>* slots[] = {&worldOne, &worldTwo, &worldThree, &worldFour};
  static_assert(std::size(slots) == Worlds::kAll.size());
  // For index 3 this turns worldOne off, so the fallback has to come after the loop.
  for (int i = 0; i < static_cast<int>(std::size(slots)); ++i) Set(*slots[i], i == chosen->index);
  // A scene without a fourth world shows the first one in its place.
  if (chosen->index == 3 && !worldFour) Set(worldOne, true);
}
