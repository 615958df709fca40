#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "shared/Sound.h"
#include "shared/Shooter.h"
#include "platform/engine/Ref.h"
#include "platform/shake/CameraShakeHandle.h"
#include "platform/shake/CameraShakePreset.h"

class Animator;
class Collider2D;
class GameObject;
class ParticleSystem;
class Slider;
class Text;
struct Template;

// The player's airplane in a single-player run. It sits at a fixed distance from the left
// edge, follows the pointer up and down, turns toward it and fires while the pointer is held;
// the world scrolls past it.
class Airplane : public Shooter {
 public:
  static inline Ref<Airplane> instance;

  Ref<Animator> playerAnimator;
  CameraShakePreset nitroShake;
  CameraShakePreset damageShake;
  Ref<ParticleSystem> speedLines;
  Ref<GameObject> sonicWave;
  Ref<Animator> shieldAnimator;
  float x = 2.0f;
  float defaultMoveSpeed = 6.0f;
  float minReloadTime = 0.1f;
  float maxAngleUp = 0.9f;
  float maxAngleDown = 0.5f;
  const Template* muscleFlash = nullptr;
  Ref<GameObject> shield;
  Ref<GameObject> healEffect;
  Ref<Animator> enemyElim;
  Ref<Animator> bloodAnimator;
  float health = 100.0f;
  Ref<ParticleSystem> bulletCasing;
  Ref<Slider> healthSlider;
  float y = 0.0f;
  float lerpX = 0.0f;
  glm::vec2 screenBounds{0.0f};
  bool invinsible = false;
  bool canMove = true;
  float healthRegen = 1.0f;
  float maxHealth = 100.0f;
  float movementSpeed = 6.0f;
  Sound healthGain;
  Sound nitroPowerup;
  Ref<Animator> streakAnimator;
  float streakTimer = 0.0f;
  float maxStreakTimer = 2.0f;
  int enemiesEliminated = 0;
  float coinAmount = 0.0f;
  float tempCoinAmount = 0.0f;
  Ref<Text> eliminationAmountText;
  Ref<Text> coinAmountText;
  Ref<Text> comboText;
  Ref<Slider> timeAmountSlider;
  Sound streakElim;
  Sound streakStart;
  Sound streakEnd;
  CameraShakeHandle shakeInst;
  bool playStreak = true;

  // Set by the command line: a gun for this run only, in place of the stored one.
  static inline std::string gunOverride;

  void MovePlayer();
  Routine NitroPowerup(float forhowMuch, float addOn);
  void TakeDamage(float damage);
  // `type` is a PowerupType: Health 0, Shield 1, Nitro 2, Coin 3.
  void Powerup(int type, float duration);
  Routine powerup(int type, float duration);
  void Upgrade() override;
  void EnemyElimination();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 protected:
  void FireShot() override;
  void PlayGunSound(const Sound& sound) override;

 private:
  void HealthStep();
  void FollowPointer();
  void TurnTowardPointer();
  void LimitAngle();
  void StreakStep();
  void EndNitroEffects();
  void EndRunningBoosts();

  // The held shake of each boost still running, by the boost that started it.
  struct NitroBoost {
    int boost;
    CameraShakeHandle shake;
  };
  std::vector<NitroBoost> boostShakes_;
  int boostsStarted_ = 0;
};
