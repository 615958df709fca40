#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "shared/Wave.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class Transform;

// Runs the numbered waves of a single-player run: a calm pause, the wave's enemies one after
// another at the right edge, a wait until at most one is left, the wave banner, an optional
// stage choice, and so on until the end-of-world entry, which unlocks the next world,
// records the completed one, banks the run's coins and returns to "Menu".
class EnemySpawner : public Component {
 public:
  // Where the spawner is in its cycle; the per-frame check starts a wave only from Ready.
  enum class Phase : uint8_t { Ready, Calm, Spawning, Draining, Banner, StageChoice, WorldEnd, WorldComplete };

  static inline Ref<EnemySpawner> instance;

  Ref<GameObject> ChoosenStage;
  int startOffOnWave = 1;
  std::vector<Wave> waves;
  float timeBetweenWaves = 3.0f;
  Wave currentWave;
  int currentWaveIndex = 0;
  bool canSpawn = true;
  glm::vec2 screenBounds{0.0f};
  Ref<GameObject> waveComplete;
  Ref<Transform> player;
  Ref<GameObject> completedGame;
  bool endOfGame = false;

  Phase phase() const { return phase_; }
  bool hasCurrentWave() const { return !waves.empty(); }

  Routine StartNextWave(int index);
  Routine SpawnWave(int index);
  Routine waveCompleteIE();
  // Ends the stage-choice pause; does nothing at any other time, so a second press cannot
  // skip a wave.
  void Continue();

  // The world after `world` in unlocking order, or "" after the last one (and for any
  // identifier that is not a world).
  static std::string NextWorld(const std::string& world);
  // The name under which the world selection looks a completed world up: "Central Park" for
  // "Overworld", the identifier for the others, "" for anything else.
  static std::string CompletedEntry(const std::string& world);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Routine FinishWorld();
  void SpawnEnemy();

  Phase phase_ = Phase::Ready;
  int wavesStarted_ = 0;
};
