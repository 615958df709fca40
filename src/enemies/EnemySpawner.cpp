#include "enemies/EnemySpawner.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

void EnemySpawner::Awake() {
  if (ChoosenStage) ChoosenStage->SetActive(false);
  instance = this;
  currentWaveIndex = std::clamp(startOffOnWave - 1, 0, std::max(0, static_cast<int>(waves.size()) - 1));
  if (waveComplete) waveComplete->SetActive(false);
  if (!waves.empty()) currentWave = waves[currentWaveIndex];
  if (completedGame) completedGame->SetActive(false);
}
