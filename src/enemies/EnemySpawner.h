#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "enemies/Wave.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class Transform;

// Runs the numbered waves of a single-player run.
class EnemySpawner : public Component {
 public:
  static inline Ref<EnemySpawner> instance;

  Ref<GameObject> ChoosenStage;
  int startOffOnWave = 1;
  std::vector<Wave> waves;
  float timeBetweenWaves = 3.0f;
  Wave currentWave;
  int currentWaveIndex = 0;
  bool canSpawn = true;
  glm::vec3 screenBounds{0.0f};
  Ref<GameObject> waveComplete;
  Ref<Transform> player;
  Ref<GameObject> completedGame;
  bool endOfGame = false;

  bool hasCurrentWave() const { return !waves.empty(); }
  // Ends the stage-choice pause.
  void Continue() {}

  void Awake() override;
};
