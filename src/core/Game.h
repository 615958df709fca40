#pragma once

#include <string>

#include "shared/Sound.h"
#include "shared/Worlds.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AudioSource;
class Button;
class CameraShaker;
class GameObject;
class Text;
class Transform;
class UpgradeButton;
class fadeAudio;
struct Template;

// The controller of a single-player run: its counters, the scroll speed, the music, the
// crosshair, and the sequence death → interstitial → game-over screen → revive.
class Game : public Component {
 public:
  std::string world{Worlds::kAll[0].id};
  const Template* bootstrappEER = nullptr;
  int upgradesLeft = 0;
  static inline Ref<Game> instance;
  Ref<Transform> crosshair;
  Ref<Transform> player;
  Ref<CameraShaker> cam;
  Ref<AudioSource> songSource;
  Sound overWorldTheme, atlantisTheme, overEarthTheme, russiaTheme;
  float speed = 5.0f;
  int enemiesOnScreen = 0;
  Ref<GameObject> gameOverGO;
  Ref<GameObject> enemyElimStreak;
  Ref<Text> waveText, scoreText, coinText;
  int score = 0;
  Ref<UpgradeButton> healthRegen, maxHealth, bulletSpeed, bulletDamage, reload, movementSpeed;
  Ref<GameObject> noUpgrades;
  Ref<Button> upgradeButton;
  Ref<Text> upgradeLeftButton, upgradeLeftScreen;
  Ref<GameObject> upgradesLeftGO;
  Ref<GameObject> enterCircle, exitCircle;
  Ref<GameObject> revived;
  int maxUpgrades = 48;
  int currentUpgrades = 0;
  Sound playerDeathSound;
  const Template* playerDeath = nullptr;
  int timesRevived = 2;
  int maxRevived = 2;
  int enemiesDestroyed = 0;
  int coins = 0;
  // The part of `coins` already added to the saved balance, so a run is never banked twice.
  int coinsBanked = 0;
  bool nitro = false;
  bool dead = false;
  bool updateScene = true;
  Ref<fadeAudio> gameMusic;
  // The theme in use; null until one is chosen. Its volume is the target of every fade-in.
  const Sound* currentSong = nullptr;
  float tempScore = 0.0f;
  float tempCoin = 0.0f;

  void UpdateUI();
  void FadeAudio(float musicFadeTime);
  void ContinueGame();
  void SaveCoins();
  void ReviveAirplane();
  void Die();
  void LoadScene(const std::string& level);
  void SetTimeScale(float t);
  void ExitGame();
  Routine playre();
  Routine loadsceneIE(std::string level);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;

 private:
  const Sound* ThemeFor(const std::string& worldId) const;
  float songVolume() const { return currentSong ? currentSong->volume : 0.0f; }
  // Moves on at every death and every revive: the hide timed for a death lands only while
  // nothing has happened since, so a revive within its second cancels it.
  int hideTicket_ = 0;
};
