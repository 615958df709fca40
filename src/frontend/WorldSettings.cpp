#include "frontend/WorldSettings.h"

#include "core/Bootstrapper.h"
#include "platform/engine/GameObject.h"

void WorldSettings::Awake() {
  instance = this;
  Check();
}

void WorldSettings::FixedUpdate() { Check(); }

void WorldSettings::Check() {
  if (!Bootstrapper::instance) return;
  const std::string& world = Bootstrapper::instance->chosenWorld;
  const std::vector<const Template*>* lists[] = {&overWorldEnemies, &atlantisEnemies, &overearthEnemies, &russiaEnemies};
  const char* worlds[] = {"Overworld", "Atlantis", "Overearth", "Russia"};
  int index = -1;
  for (int i = 0; i < 4; ++i) {
    if (world == worlds[i]) index = i;
  }
  if (index < 0) return;
  const std::vector<const Template*>* list = lists[index];
  // Content checks that every list holds three enemies; a short one is left alone here.
  if (list->size() < 3) return;
  if (levelOneEnemy == (*list)[0]) return;
  levelOneEnemy = (*list)[0];
  levelTwoEnemy = (*list)[1];
  levelThreeEnemy = (*list)[2];
  EnableDisable(index, enemySpawners);
}

void WorldSettings::EnableDisable(int enable, const std::vector<Ref<GameObject>>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i]) list[i]->SetActive(static_cast<int>(i) == enable);
  }
}
