/*
 * Two strands meet in this screen: being enabled or disabled hides and restores the run's panels,
 * while DoSTart begins the count. Display fades the music and starts countUp, a routine spread
 * over frames that reads the totals from Game::instance and moves three float counters towards
 * them. WriteCounters turns those floats into text, so the routine changes the counters first and
 * then calls it.
 */
#include "core/GameOver.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "audio/fadeAudio.h"
#include "core/Game.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

namespace {
// Halves round to the even neighbour: 2.5 shows as 2 and 3.5 as 4.
void Write(const Ref<Text>& t, float value) {
  if (t) t->text = std::to_string(static_cast<long long>(Mathf::RoundHalfEven(value)));
}
void Show(const Ref<GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void GameOver::Awake() {
  Show(continueGO, true);
  if (scoreText) scoreText->text = "0";
  if (enemiesDestroyed) enemiesDestroyed->text = "0";
  if (coinsText) coinsText->text = "0";
}

void GameOver::OnEnable() {
  Show(continueGO, true);
  CoverPanels();
}

void GameOver::OnDisable() {
  Show(continueGO, false);
  for (const Ref<GameObject>& panel : putAway_) Show(panel, true);
  putAway_.clear();
}

// A panel that opens while this screen is up waits behind it until the screen goes.
void GameOver::LateUpdate() { CoverPanels(); }

void GameOver::CoverPanels() {
  for (const Ref<GameObject>& panel : coveredPanels) {
    if (!panel || !panel->activeSelf()) continue;
    panel->SetActive(false);
    // A panel that reopens is hidden again but recorded once, so OnDisable restores it a single
    // time.
    if (std::find(putAway_.begin(), putAway_.end(), panel) == putAway_.end()) putAway_.push_back(panel);
  }
}

void GameOver::DoSTart() { Display(); }

void GameOver::Display() {
  Game* game = Game::instance.get();
  if (!game) return;
  if (game->gameMusic) game->gameMusic->Do(game->gameMusic->source.get(), 0.5f, 0.1f);
  StartRoutine(countUp());
}

Routine GameOver::countUp() {
  std::shared_ptr<AudioClip> clip = countingUp.sound();
  double d = clip ? clip->lengthSeconds() : 0.0;
  score = coins = enemiesD = 0.0f;
  WriteCounters();
  co_await Wait(1.0);
  if (AudioManager::instance) AudioManager::instance->PlaySound(countingUp);
  // The count lasts as long as the clip. Without a clip d is 0, the loop is skipped and the totals
  // appear at once after the wait.
  while (d > 0.0) {
    if (Game* game = Game::instance.get()) {
      // Closes a share of the remaining gap per frame: at 0.1 a score of 100 runs 10, 19, 27.1.
      score = Mathf::Lerp(score, static_cast<float>(game->score), textLerpSpeed);
      coins = Mathf::Lerp(coins, static_cast<float>(game->coins), textLerpSpeed);
      enemiesD = Mathf::Lerp(enemiesD, static_cast<float>(game->enemiesDestroyed), textLerpSpeed);
    }
    WriteCounters();
    d -= Time::deltaTime();
    co_await NextFrame();
  }
  // The steps above only approach the totals, so the exact values are set at the end.
  if (Game* game = Game::instance.get()) {
    score = static_cast<float>(game->score);
    coins = static_cast<float>(game->coins);
    enemiesD = static_cast<float>(game->enemiesDestroyed);
  }
  WriteCounters();
}

void GameOver::WriteCounters() {
  Write(coinsText, coins);
  Write(scoreText, score);
  Write(enemiesDestroyed, enemiesD);
}

void GameOver::ImpactSound() {
  if (AudioManager::instance) AudioManager::instance->PlaySound(gameOverImpact);
}
