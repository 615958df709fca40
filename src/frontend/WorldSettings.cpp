/*
 * Copies the chosen world's first three enemies into the level slots and activates the spawner at
 * that world's index. The check runs on waking and at each physics step, but does its work only
 * when the first enemy differs from the one applied.
 */
#include "frontend/WorldSettings.h"

#include <iterator>

#include "core/Bootstrapper.h"
#include "shared/Worlds.h"
#include "platform/engine/GameObject.h"

void WorldSettings::Awake() {
  instance = this;
  Check();
}

void WorldSettings::FixedUpdate() { Check(); }

void WorldSettings::Check() {
  if (!Bootstrapper::instance) return;
  const WorldInfo* chosen = Worlds::Find(Bootstrapper::instance->chosenWorld);
  if (!chosen) return;
  const std::vector<const Template*>* lists[] = {&overWorldEnemies, &atlantisEnemies, &overearthEnemies, &russiaEnemies};
  static_assert(std::size(lists) == Worlds::kAll.size());
  const std::vector<const Template*>* list = lists[chosen->index];
  // Content checks that every list holds three enemies; a short one is left alone here.
  if (list->size() < 3) return;
  // Only the first enemy is compared, so two worlds have to start with different ones for a switch
  // between them to be noticed.
  if (levelOneEnemy == (*list)[0]) return;
  levelOneEnemy = (*list)[0];
  levelTwoEnemy = (*list)[1];
  levelThreeEnemy = (*list)[2];
  EnableDisable(chosen->index, enemySpawners);
}

void WorldSettings::EnableDisable(int enable, const std::vector<Ref<GameObject>>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]) list[i]->SetActive(static_cast<int>(i) == enable);
  }
}
