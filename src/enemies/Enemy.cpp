/*
 * Carries an enemy from its random draws to its single exit. Awake draws the flight style; each
 * frame Update then homes, flies straight or weaves, runs the shooting check when it is due, and
 * tests the left edge before clamping the height. Lost health, a ram and the left edge all lead to
 * Die, while a dead player sends the enemy through LeaveQuietly. Both exits set life_ to Gone
 * first, then lower enemiesOnScreen by one and destroy the object, so the spawner's count drops
 * once per enemy.
 */
#include "enemies/Enemy.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "enemies/RadioManager.h"
#include "shared/SaturatingAdd.h"
#include "shared/ScreenBounds.h"
#include "shared/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/shake/CameraShaker.h"
#include "platform/ui/Slider.h"

namespace {

constexpr double kShootCheckInterval = 0.5;

void Play(const Sound& sound) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(sound, nullptr);
}

// Optional effects are simply left out when a template does not configure them.
GameObject* Copy(const Template* t, glm::vec3 position, glm::quat rotation) {
  return t ? Instantiate(t, position, rotation) : nullptr;
}

bool PlayerShielded() { return Airplane::instance && Airplane::instance->invinsible; }
bool NitroRunning() { return Game::instance && Game::instance->nitro; }

}  // namespace

void Enemy::Awake() {
  if (bulletShell) bulletShell->Stop();
  // The upper bounds are excluded. This one shifts the sine phase so that enemies do not weave in
  // step; random2 is 0 or 1, where 1 means homing; random3 is 0, 1 or 2, where 2 means a wavy path
  // unless the enemy homes.
  random = static_cast<float>(Random::Range(-500, 500));
  random2 = static_cast<float>(Random::Range(0, 2));
  random3 = static_cast<float>(Random::Range(0, 3));
  // Drawn all the same, so that a boss takes the random sequence an enemy would.
  if (!canChase) random2 = 0.0f;
}

void Enemy::Start() {
  transform()->SetEulerAngles(transform()->eulerAngles() + glm::vec3(0.0f, 0.0f, 90.0f));
  if (auto corner = ScreenTopRight()) screenBounds = *corner;
  if (!player && Game::instance) player = Game::instance->player;
  if (healthSlider) {
    healthSlider->SetMaxValue(health);
    healthSlider->SetValue(health);
  }
}

void Enemy::Update() {
  Airplane* plane = Airplane::instance.get();
  // canMove is also false during the stage choice, when one enemy may still be flying, so the
  // health test is what tells a dead player from a held one.
  if (plane && !plane->canMove && plane->health < 1.0f) {
    LeaveQuietly();
    return;
  }
  Transform* target = player.get();
  if (target && target->gameObject()->activeInHierarchy()) {
    bool chaser = random2 == 1.0f;
    if (!chaser && sinIntensity != 0.0f && random3 == 2.0f) {
      // A step for this frame, not an offset: MoveStraight adds it to the height, so it must be
      // computed first. With sinIntensity 2 the enemy climbs or sinks by at most 2 units a second.
      sinY = std::sin(random + Time::time() * sinFrequency) * sinIntensity * Time::deltaTime();
    }
    float multiplier = NitroRunning() ? Game::instance->speed * 0.25f : 1.0f;
    if (chaser) {
      FollowPlayer(multiplier);
    } else {
      MoveStraight(multiplier);
    }
  } else {
    // The dead airplane has been hidden: fly off to the left, still shooting.
    transform()->Translate(glm::vec3(-moveSpeed * Time::deltaTime(), 0.0f, 0.0f));
    transform()->SetEulerAngles(rotation);
  }
  if (canCheckToShoot) shoot();
  if (transform()->position().x <= -screenBounds.x) {
    // Getting past the player hurts it.
    Die(true);
    return;
  }
  KeepOnScreen();
  if (!canCheckToShoot && Time::timeAsDouble() >= nextCheckAt_) canCheckToShoot = true;
}

void Enemy::KeepOnScreen() {
  glm::vec3 p = transform()->position();
  // Half a unit stays free at the top and bottom: a bound of 5 holds the height between -4.5 and
  // 4.5.
  p.y = Mathf::Clamp(p.y, 0.5f - screenBounds.y, screenBounds.y - 0.5f);
  transform()->SetPosition(glm::vec3(p.x, p.y, 0.0f));
}

void Enemy::MoveStraight(float multiplier) {
  glm::vec3 p = transform()->position();
  p.x -= moveSpeed * multiplier * Time::deltaTime();
  transform()->SetPosition(glm::vec3(p.x, p.y + sinY, 0.0f));
  float angle = -90.0f;
  // Shares its phase with sinY, so the tilt swings in time with the climb; an intensity of 1 keeps
  // the angle between -110 and -70 degrees.
  if (random3 == 2.0f) angle = std::sin(random + Time::time() * sinFrequency) * sinIntensity * -20.0f - 90.0f;
  transform()->SetEulerAngles(glm::vec3(0.0f, 0.0f, angle));
}

void Enemy::FollowPlayer(float multiplier) {
  if (!player) return;
  glm::vec3 here = transform()->position();
  glm::vec3 there = player->position();
  // Local up points from the player to the enemy, so the nose (local down) faces the player.
  transform()->SetRotation(Mathf::LookRotation(glm::vec3(0.0f, 0.0f, 1.0f), here - there));
  transform()->SetPosition(Mathf::MoveTowards(here, there, moveSpeed * multiplier * Time::deltaTime()));
}

void Enemy::shoot() {
  canCheckToShoot = false;
  nextCheckAt_ = Time::timeAsDouble() + kShootCheckInterval;
  // The draw is 0 to 99, so a shootRate of 30 fires on about 30 checks in 100, 0 never fires and
  // 100 fires on every check.
  if (shootRate > static_cast<float>(Random::Range(0, 100))) Fire();
}

void Enemy::Fire() {
  if (muzzleFlash) muzzleFlash->SetTrigger("Shoot");
  if (animator) animator->SetTrigger("Shoot");
  Play(enemyShoot);
  Transform* muzzle = shootPoint ? shootPoint.get() : transform();
  if (GameObject* shot = Copy(bullet, muzzle->position(), muzzle->rotation())) {
    if (auto* body = shot->GetComponent<Rigidbody2D>()) {
      glm::vec3 right = muzzle->right();
      body->AddForce(glm::vec2(right.x, right.y) * bulletSpeed, ForceMode2D::Impulse);
    }
    Destroy(shot, bulletLifetime);
  }
  if (bulletShell) bulletShell->Play();
}

void Enemy::TakeDamage(float damage, bool touched) {
  // A second bullet of the same physics step finds the enemy already gone.
  if (life_ == Life::Gone) return;
  touchedBullet = touched;
  glm::vec3 here = transform()->position();
  GameObject* popup = Copy(damagePopup, here, Mathf::Identity());
  if (GameObject* effect = Copy(damageEffect, here, Mathf::Identity())) Destroy(effect, 2.0f);
  if (popup) {
    Destroy(popup, 2.0f);
    popup->transform()->SetParent(transform(), true);
    popup->transform()->SetLocalPosition(glm::vec3(0.0f));
    popup->transform()->SetLocalEulerAngles(glm::vec3(0.0f));
  }
  health -= damage;
  Hurt();
  if (healthSlider) healthSlider->SetValue(healthSlider->value() - damage);
  Airplane* plane = Airplane::instance.get();
  // The gun selected at the moment of the hit counts: with the cannon, the enemy dies whatever
  // health it has left.
  bool cannon = plane && plane->currentGun == &plane->cannon;
  if (health <= 0.0f || cannon) Die(false);
}

void Enemy::Hurt() {
  if (animator) animator->SetTrigger("Hurt");
}

// The parameter hides the health field and says whether the airplane takes 10 damage.
void Enemy::Die(bool health) {
  if (life_ == Life::Gone) return;
  life_ = Life::Gone;
  Airplane* plane = Airplane::instance.get();
  if (health && plane) plane->TakeDamage(10.0f);
  if (RadioManager::instance) RadioManager::instance->EnemyDeath();
  Game* game = Game::instance.get();
  if (game && game->cam) game->cam->Shake(explosionPreset);
  if (GameObject* fx = Copy(explosionFX, transform()->position(), transform()->rotation())) Destroy(fx, 5.0f);
  Play(explosion);
  if (game) {
    game->enemiesOnScreen -= 1;
    // Read after the damage above, so a collision that leaves the airplane at 1 health or less
    // pays nothing.
    if (plane && plane->health > 1.0f) {
      game->enemiesDestroyed += 1;
      // A worth of 5 pays 12 coins; the doubling runs in 64 bits, so a large worth cannot overflow
      // it.
      game->coins = SaturatingAdd(game->coins, 2 * int64_t{worth} + 2);
      game->UpdateUI();
      game->score = SaturatingAdd(game->score, worth);
    }
  }
  if (touchedBullet && plane) plane->EnemyElimination();
  Destroy(gameObject());
}

// Gives no reward, damage or effects, but still lowers the count, because the spawner waits for it
// to fall to 1.
void Enemy::LeaveQuietly() {
  if (life_ == Life::Gone) return;
  life_ = Life::Gone;
  if (Game::instance) Game::instance->enemiesOnScreen -= 1;
  Destroy(gameObject());
}

void Enemy::OnTriggerEnter2D(Collider2D& other) {
  GameObject* hit = other.gameObject();
  bool rammedPlane = hit->CompareTag(Tags::kPlayer);
  bool rammedShield = hit->CompareTag(Tags::kShield);
  if (!(rammedPlane || rammedShield) || life_ == Life::Gone) return;
  if (PlayerShielded() && !NitroRunning()) {
    Play(shieldImpact);
    if (rammedShield && Airplane::instance->shieldAnimator) Airplane::instance->shieldAnimator->SetTrigger("ShieldHit");
  }
  // An earlier bullet hit may have left this set; clearing it keeps a ram from reaching
  // EnemyElimination.
  touchedBullet = false;
  // An unshielded player takes the ram's 10 damage.
  Die(!PlayerShielded());
}
