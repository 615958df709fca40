#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "shared/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/shake/CameraShakePreset.h"

class Animator;
class Collider2D;
class ParticleSystem;
class Slider;
class Transform;
struct Template;

// An enemy aircraft of a single-player run. It flies in from the right (straight, on a sine
// path, or homing on the player), shoots at random, and dies by losing its health, by
// ramming the player or by getting past the left edge; every death lowers the count of
// enemies on screen that the wave spawner waits on.
class Enemy : public Component {
 public:
  // Flying until the first way out; Gone afterwards, so that two hits in one physics step,
  // a ram that touches both the airplane and its shield, or a kill followed by the edge test
  // end the enemy only once.
  enum class Life : uint8_t { Flying, Gone };

  CameraShakePreset explosionPreset;
  float moveSpeed = 5.0f;
  float health = 10.0f;
  float bulletSpeed = 8.0f;
  Ref<ParticleSystem> bulletShell;
  Ref<Animator> muzzleFlash;
  Ref<Transform> player;
  const Template* explosionFX = nullptr;
  const Template* bullet = nullptr;
  const Template* damagePopup = nullptr;
  const Template* damageEffect = nullptr;
  Ref<Animator> animator;
  Ref<Transform> shootPoint;
  int worth = 5;
  float shootRate = 0.0f;
  bool canCheckToShoot = true;
  glm::vec2 screenBounds{0.0f};
  glm::vec3 rotation{0.0f, 0.0f, -90.0f};
  Ref<Slider> healthSlider;
  Sound enemyShoot, shieldImpact, explosion;
  float sinIntensity = 0.0f;
  float sinFrequency = 1.0f;
  float random = 0.0f;
  float random3 = 0.0f;
  float random2 = 0.0f;
  float sinY = 0.0f;
  bool touchedBullet = false;
  // How long an enemy bullet may fly before it is removed, wherever it went.
  float bulletLifetime = 6.0f;
  // Off for a boss: its Boss places it and aims its pattern along a level muzzle, so it
  // must never turn to home on the player.
  bool canChase = true;

  Life life() const { return life_; }

  void TakeDamage(float damage, bool touched);
  void Hurt();
  void Die(bool health);
  void MoveStraight(float multiplier);
  void FollowPlayer(float multiplier);
  // One shooting check; the next one is allowed 0.5 s later.
  void shoot();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  void Fire();
  void LeaveQuietly();
  void KeepOnScreen();

  Life life_ = Life::Flying;
  // Scaled clock time at which canCheckToShoot comes back; a timestamp in place of a timed
  // routine, so that the checks of a whole wave allocate nothing.
  double nextCheckAt_ = 0.0;
};
