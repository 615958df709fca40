#include "enemies/EnemySpawner.h"

#include <algorithm>

#include "core/Airplane.h"
#include "core/Bootstrapper.h"
#include "core/Game.h"
#include "core/SavedProgress.h"
#include "enemies/Enemy.h"
#include "enemies/RadioManager.h"
#include "frontend/notificationManager.h"
#include "shared/ScreenBounds.h"
#include "shared/Worlds.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Text.h"

namespace {

void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

// The airplane counts as alive for the spawner while its health is above 1.
bool PlayerAlive() { return Airplane::instance && Airplane::instance->health > 1.0f; }

}  // namespace

std::string EnemySpawner::NextWorld(const std::string& world) {
  const WorldInfo* w = Worlds::Find(world);
  const WorldInfo* next = w ? Worlds::Next(*w) : nullptr;
  return next ? std::string(next->id) : std::string();
}

std::string EnemySpawner::CompletedEntry(const std::string& world) {
  const WorldInfo* w = Worlds::Find(world);
  return w ? std::string(w->shownName) : std::string();
}

void EnemySpawner::Awake() {
  Show(ChoosenStage, false);
  instance = this;
  currentWaveIndex = std::clamp(startOffOnWave - 1, 0, std::max(0, static_cast<int>(waves.size()) - 1));
  Show(waveComplete, false);
  if (!waves.empty()) currentWave = waves[currentWaveIndex];
  Show(completedGame, false);
}

void EnemySpawner::Start() {
  if (auto corner = ScreenTopRight()) screenBounds = *corner;
  // The run opens on the number of the wave it is about to fight, not on a "Wave 0" that
  // never comes; the wave itself writes the same text again when it starts.
  bool opensOnAWave = currentWaveIndex < static_cast<int>(waves.size()) && !waves[currentWaveIndex].endOfGame;
  if (opensOnAWave && Game::instance && Game::instance->waveText) {
    Game::instance->waveText->text = "Wave " + std::to_string(currentWaveIndex + 1);
  }
}

void EnemySpawner::Update() {
  bool entryLeft = currentWaveIndex >= 0 && currentWaveIndex < static_cast<int>(waves.size());
  if (canSpawn && !endOfGame && PlayerAlive() && entryLeft) StartRoutine(StartNextWave(currentWaveIndex));
}

Routine EnemySpawner::StartNextWave(int index) {
  canSpawn = false;
  phase_ = Phase::Calm;
  co_await Wait(timeBetweenWaves);
  StartRoutine(SpawnWave(index));
}

Routine EnemySpawner::SpawnWave(int index) {
  if (index < 0 || index >= static_cast<int>(waves.size())) co_return;
  currentWave = waves[index];
  if (currentWave.endOfGame) {
    // The world is never finished while the player is dead. The entry has no enemies and
    // nothing follows it, so it waits for the revive and finishes the world then; without
    // a revive the run ends on the game-over screen as usual.
    phase_ = Phase::WorldEnd;
    if (!PlayerAlive()) co_await WaitUntil([] { return PlayerAlive(); });
    co_await FinishWorld();
    co_return;
  }
  if (RadioManager::instance) RadioManager::instance->StartWave();
  if (Game::instance && Game::instance->waveText) Game::instance->waveText->text = "Wave " + std::to_string(index + 1);

  phase_ = Phase::Spawning;
  wavesStarted_ += 1;
  // A banner still up from the wave before does not stay over this wave's enemies.
  Show(waveComplete, false);
  for (int i = 0; i < currentWave.enemyCount; ++i) {
    if (!player) continue;
    SpawnEnemy();
    co_await Wait(currentWave.timeBetweenSpawns);
  }

  // The wave counts as cleared with one enemy still on screen.
  phase_ = Phase::Draining;
  co_await WaitUntil([] { return !Game::instance || Game::instance->enemiesOnScreen <= 1; });

  phase_ = Phase::Banner;
  StartRoutine(waveCompleteIE());
  co_await Wait(2.0);

  if (!currentWave.chooseStage) {
    phase_ = Phase::Ready;
    canSpawn = true;
    currentWaveIndex += 1;
    co_return;
  }
  Show(ChoosenStage, true);
  if (Airplane::instance) Airplane::instance->canMove = false;
  phase_ = Phase::StageChoice;
  co_await WaitUntil([this] { return phase_ != Phase::StageChoice; });
}

void EnemySpawner::SpawnEnemy() {
  const std::vector<const Template*>& pool = currentWave.enemies;
  if (pool.empty()) return;
  const Template* pick = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
  float y = Random::Range(-screenBounds.y, screenBounds.y);
  GameObject* copy = Instantiate(pick, glm::vec3(screenBounds.x, y, 0.0f), transform()->rotation());
  Enemy* enemy = copy ? copy->GetComponent<Enemy>() : nullptr;
  // Only an enemy that exists is counted: one that is never created could never leave, and
  // the wave would wait for it for ever.
  if (!enemy) {
    if (copy) Destroy(copy);
    return;
  }
  enemy->moveSpeed = currentWave.enemySpeed;
  enemy->health = static_cast<float>(currentWave.health);
  enemy->shootRate = currentWave.shootRate;
  if (Game::instance) Game::instance->enemiesOnScreen += 1;
}

void EnemySpawner::Continue() {
  if (phase_ != Phase::StageChoice) return;
  Show(ChoosenStage, false);
  if (Airplane::instance) Airplane::instance->canMove = true;
  currentWaveIndex += 1;
  canSpawn = true;
  phase_ = Phase::Ready;
}

Routine EnemySpawner::waveCompleteIE() {
  // The wave hands over with one enemy still flying, but "WAVE COMPLETE" over a live enemy
  // reads as a mistake, so the banner waits for the last one. Should the next wave begin
  // first, the banner has nothing left to announce.
  const int wave = wavesStarted_;
  auto settled = [this, wave] {
    return wavesStarted_ != wave || !Game::instance || Game::instance->enemiesOnScreen <= 0;
  };
  if (!settled()) co_await WaitUntil(settled);
  if (wavesStarted_ != wave) co_return;
  Show(waveComplete, true);
  co_await Wait(3.0);
  Show(waveComplete, false);
}

Routine EnemySpawner::FinishWorld() {
  phase_ = Phase::WorldComplete;
  Show(completedGame, true);
  canSpawn = true;
  std::string world = Bootstrapper::instance ? Bootstrapper::instance->chosenWorld : std::string();
  std::string next = NextWorld(world);
  if (!next.empty()) SavedProgress::AppendWorld(SavedProgress::kUnlockedWorlds, next);
  std::string entry = CompletedEntry(world);
  if (!entry.empty()) SavedProgress::AppendWorld(SavedProgress::kCompletedWorlds, entry);
  endOfGame = true;
  if (notificationManager* notes = notificationManager::instance.get()) {
    // After the last world this clears the old unlock, so the menu stops announcing it.
    Settings::SetString(SavedProgress::kRecentlyUnlocked, next);
    if (!next.empty()) notes->Notify(next + " Unlocked!");
  }
  if (Game::instance) {
    Game::instance->SaveCoins();
    Game::instance->FadeAudio(4.0f);
  }
  co_await Wait(5.0);
  SceneManager::LoadSceneAsync("Menu");
  canSpawn = false;
}
