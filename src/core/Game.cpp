#include "core/Game.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "audio/fadeAudio.h"
#include "core/Airplane.h"
#include "core/Bootstrapper.h"
#include "core/SavedProgress.h"
#include "enemies/EnemySpawner.h"
#include "enemies/RadioManager.h"
#include "shared/SaturatingAdd.h"
#include "shared/Worlds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void Write(const Ref<Text>& t, const std::string& s) {
  if (t) t->text = s;
}
// The whole number an eased counter shows. Near the top of the int range the float lies past
// it (the float nearest 2^31 − 1 is 2^31), so it is held inside instead of wrapping.
int Shown(float eased) {
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(Mathf::RoundHalfEven(eased), kMin, kMax));
}
// One step of a counter's easing, a twentieth of the way. Past 2^20 or so a twentieth of the
// last stretch is less than a float step and the easing would stall short of a large count,
// so a step that cannot move lands on the count itself.
float EaseTowards(float eased, int count) {
  float next = Mathf::Lerp(eased, static_cast<float>(count), 0.05f);
  return next == eased ? static_cast<float>(count) : next;
}
}  // namespace

void Game::Awake() {
  Show(enemyElimStreak, true);
  updateScene = true;
  tempCoin = 1.0f;
  if (!GameObject::Find(Bootstrapper::kCopyName) && bootstrappEER) {
    Instantiate(bootstrappEER);
    if (Bootstrapper::instance && Bootstrapper::instance->chosenWorld.empty()) {
      Bootstrapper::instance->chosenWorld = world;
    }
  }
  dead = false;
  timesRevived = 2;
  maxRevived = 2;
  enemiesDestroyed = 0;
  coins = 0;
  coinsBanked = 0;
  Show(revived, false);
  Show(exitCircle, false);
  Show(enterCircle, true);
  Show(upgradesLeftGO, false);
  Write(scoreText, "Score: 0");
  Write(waveText, "Wave 0");
  instance = this;
  Show(gameOverGO, false);
  if (songSource) songSource->clip = nullptr;
  updateScene = true;
}

const Sound* Game::ThemeFor(const std::string& worldId) const {
  const WorldInfo* w = Worlds::Find(worldId);
  if (!w) return nullptr;
  const Sound* themes[] = {&overWorldTheme, &atlantisTheme, &overEarthTheme, &russiaTheme};
  static_assert(std::size(themes) == Worlds::kAll.size());
  return themes[w->index];
}

void Game::Start() {
  UpdateUI();
  Application::SetVSyncCount(1);
  if (Bootstrapper::instance) {
    const Sound* theme = ThemeFor(Bootstrapper::instance->chosenWorld);
    // A theme with no clip cannot start; the music then stays silent.
    if (theme && !theme->sounds.empty() && songSource) {
      songSource->clip = theme->sounds[0];
      songSource->volume = 0.0f;
      songSource->loop = true;
      songSource->Play();
      currentSong = theme;
    }
  }
  if (gameMusic) gameMusic->Do(gameMusic->source.get(), 3.0f, songVolume());
}

void Game::FixedUpdate() {
  if (Bootstrapper* boot = Bootstrapper::instance.get()) {
    if (boot->chosenWorld == world) {
      updateScene = false;
    } else if (boot->chosenWorld.empty()) {
      boot->chosenWorld = world;
      updateScene = true;
    }
  }
  if (Shown(tempCoin) != coins) {
    tempCoin = EaseTowards(tempCoin, coins);
    Write(coinText, std::to_string(Shown(tempCoin)));
  }
  if (Shown(tempScore) != score) {
    tempScore = EaseTowards(tempScore, score);
    Write(scoreText, "Score: " + std::to_string(Shown(tempScore)));
  }
}

void Game::Update() {
  if (gameOverGO && gameOverGO->activeInHierarchy()) return;
  if (!nitro) {
    EnemySpawner* spawner = EnemySpawner::instance.get();
    if (spawner && spawner->hasCurrentWave()) {
      speed = Mathf::Lerp(speed, static_cast<float>(spawner->currentWave.speed), 0.01f);
    } else if (!spawner) {
      speed = 5.0f;
    }
  }
  if (crosshair) {
    if (Camera* camera = Camera::main()) {
      glm::vec2 p = Input::mousePosition();
      glm::vec3 w = camera->ScreenToWorldPoint(glm::vec3(p.x, p.y, 0.0f));
      crosshair->SetPosition(glm::vec3(w.x, w.y, 0.0f));
    }
  }
  if (Airplane::instance && Airplane::instance->health < 1.0f && !dead) Die();
  int s = upgradesLeft + currentUpgrades;
  if (s < maxUpgrades) {
    Show(noUpgrades, false);
    if (upgradeButton) upgradeButton->interactable = true;
  } else if (upgradesLeft <= 0) {
    Show(noUpgrades, true);
    if (upgradeButton) upgradeButton->interactable = false;
  }
}

void Game::UpdateUI() {
  Write(upgradeLeftButton, std::to_string(upgradesLeft));
  Write(upgradeLeftScreen, std::to_string(upgradesLeft));
  Show(upgradesLeftGO, upgradesLeft > 0);
}

void Game::FadeAudio(float musicFadeTime) {
  if (!gameMusic) return;
  StartRoutine(gameMusic->StartFade(gameMusic->source, musicFadeTime, 0.0f));
}

void Game::ContinueGame() {
  if (EnemySpawner::instance) EnemySpawner::instance->Continue();
}

// Only what this run has not banked yet goes in: the leave controls may be pressed twice
// during the transition, and a save, a revive and another save would bank the first part again.
void Game::SaveCoins() {
  if (coins <= coinsBanked) return;
  int unbanked = coins - coinsBanked;
  Settings::SetInt(SavedProgress::kCoins, SaturatingAdd(Settings::GetInt(SavedProgress::kCoins), unbanked));
  coinsBanked = coins;
}

void Game::Die() {
  if (AdManager::instance) AdManager::instance->DisplayInterstitial();
  Show(enemyElimStreak, false);
  dead = true;
  if (playerDeath && player) {
    if (GameObject* effect = Instantiate(playerDeath, player->position(), Mathf::Identity())) Destroy(effect, 10.0f);
  }
  if (AudioManager::instance) AudioManager::instance->PlaySound(playerDeathSound, nullptr);
  Show(gameOverGO, true);
  hideTicket_ += 1;
  StartRoutine(playre());
}

Routine Game::playre() {
  const int ticket = hideTicket_;
  co_await Wait(1.0);
  // A revive within the second has brought the airplane back: hiding it now would leave a
  // run with no airplane and no death to end it.
  if (ticket != hideTicket_) co_return;
  if (Airplane::instance) Airplane::instance->gameObject()->SetActive(false);
  if (gameMusic && gameMusic->source) gameMusic->source->Pause();
}

void Game::ReviveAirplane() {
  if (RadioManager::instance) RadioManager::instance->Reset();
  if (gameMusic && gameMusic->source) gameMusic->source->UnPause();
  Show(enemyElimStreak, true);
  Airplane* plane = Airplane::instance.get();
  if (plane) plane->StopFiring();
  hideTicket_ += 1;
  dead = false;
  timesRevived -= 1;
  Show(revived, true);
  if (EnemySpawner* spawner = EnemySpawner::instance.get()) {
    if (spawner->currentWaveIndex >= 0 && spawner->currentWaveIndex < static_cast<int>(spawner->waves.size())) {
      spawner->currentWave = spawner->waves[spawner->currentWaveIndex];
    }
  }
  if (plane) {
    plane->gameObject()->SetActive(true);
    plane->health = plane->maxHealth;
  }
  Show(gameOverGO, false);
  if (plane) {
    Show(plane->healEffect, true);
    plane->canMove = true;
  }
  if (gameMusic) gameMusic->Do(gameMusic->source.get(), 1.0f, songVolume());
}

void Game::LoadScene(const std::string& level) { StartRoutine(loadsceneIE(level)); }

Routine Game::loadsceneIE(std::string level) {
  Time::SetTimeScale(1.0f);
  if (gameMusic) gameMusic->Do(gameMusic->source.get(), 1.0f, 0.0f);
  Show(exitCircle, true);
  co_await Wait(1.1);
  SceneManager::LoadScene(level);
}

void Game::SetTimeScale(float t) { Time::SetTimeScale(t); }

void Game::ExitGame() { Application::Quit(); }
