/*
 * Runs the single-player airplane: steering, health, firing, powerups and the elimination streak.
 * Update drives it frame by frame while the airplane is alive, may move and time runs at normal
 * speed; MovePlayer then heals, steers, turns and fires in that order. Awake sets the starting
 * values, and Start picks the gun before Upgrade works out the statistics that depend on it.
 * Powerups run as routines beside Update and share the `invinsible` flag with it, so OnDisable has
 * to undo what an interrupted routine leaves set.
 */
#include "core/Airplane.h"

#include "audio/AudioManager.h"
#include "shared/AirplaneStats.h"
#include "shared/SaturatingAdd.h"
#include "shared/ScreenBounds.h"
#include "shared/Tags.h"
#include "core/Game.h"
#include "core/PlayerHealth.h"
#include "core/SavedProgress.h"
#include "frontend/UpgradeButton.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/settings/Settings.h"
#include "platform/shake/CameraShaker.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// Without a main camera this gives the world's origin, so the airplane steers toward the middle
// and does not crash.
glm::vec3 PointerInWorld() {
  Camera* cam = Camera::main();
  if (!cam) return glm::vec3(0.0f);
  glm::vec2 p = Input::mousePosition();
  return cam->ScreenToWorldPoint(glm::vec3(p.x, p.y, 0.0f));
}

void PlayThroughManager(const Sound& sound) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(sound, nullptr);
}

// A missing button counts as no points.
UpgradeLevel LevelOf(const Ref<UpgradeButton>& button) { return button ? button->Level() : UpgradeLevel{}; }

}  // namespace

void Airplane::Awake() {
  if (bulletCasing) bulletCasing->Stop();
  if (sonicWave) sonicWave->SetActive(false);
  if (speedLines) speedLines->emissionEnabled = false;
  movementSpeed = defaultMoveSpeed;
  instance = this;
  healthRegen = 1.0f;
  maxHealth = 100.0f;
  health = 100.0f;
  enemiesEliminated = 0;
  coinAmount = 0.0f;
  if (healthSlider) healthSlider->SetMaxValue(100.0f);
  if (timeAmountSlider) timeAmountSlider->SetMaxValue(maxStreakTimer);
  if (healEffect) healEffect->SetActive(false);
}

void Airplane::Start() {
  // With no corner to read, `screenBounds` keeps the value it had.
  if (auto corner = ScreenTopRight()) screenBounds = *corner;
  // A non-empty override wins over the saved gun. The choice has to come before Upgrade, which
  // dereferences `currentGun`.
  ChooseGunByName(gunOverride.empty() ? Settings::GetString(SavedProgress::kEquippedGun) : gunOverride);
  Upgrade();
}

void Airplane::Update() {
  // The limit is 1, not 0, so a remainder such as 0.4 counts as down. Healing happens further on,
  // in HealthStep, so an airplane below 1 does not regenerate back to life. Slow motion stops
  // control just as a full pause does.
  if (health < 1.0f || !canMove || Time::timeScale() != 1.0f) {
    if (streakAnimator) streakAnimator->SetTrigger("Exit");
    return;
  }
  RefillMinigun(Input::GetMouseButton(0));
  MovePlayer();
  StreakStep();
  SyncReloadBarMaximum();
}

void Airplane::MovePlayer() {
  HealthStep();
  FollowPointer();
  TurnTowardPointer();
  UpdateGunBar();
  Fire(Input::GetMouseButton(0), Input::GetMouseButtonUp(0));
  Game* game = Game::instance.get();
  // A boost makes the airplane invincible as well, so without the nitro check the shield would
  // appear during each boost.
  if (game && !game->nitro && shield) shield->SetActive(invinsible);
  if (playerAnimator) playerAnimator->SetBool("Nitro", game && game->nitro);
  LimitAngle();
}

void Airplane::HealthStep() {
  // Healing is per second and may pass the maximum by a fraction, which the clamp below cuts off.
  // The bar covers an eighth of the remaining gap each frame: from 100 toward 60 it shows 95, then
  // 90.6.
  if (healthRegen != 0.0f && health < maxHealth) health += Time::deltaTime() * healthRegen;
  if (healthSlider) healthSlider->SetValue(Mathf::Lerp(healthSlider->value(), health, 0.125f));
  health = Mathf::Clamp(health, 0.0f, maxHealth);
}

void Airplane::FollowPointer() {
  glm::vec3 p = PointerInWorld();
  glm::vec3 current = transform()->position();
  // Only the height follows the pointer. x keeps a fixed distance from the left edge plus the
  // recoil in `lerpX`, which FireShot sets below zero for a positive `shootBackForce` and which
  // loses 1% a frame here: -0.5 becomes -0.495.
  y = Mathf::Lerp(current.y, p.y, movementSpeed * Time::deltaTime());
  y = Mathf::Clamp(y, -screenBounds.y, screenBounds.y);
  lerpX = Mathf::Lerp(lerpX, 0.0f, 0.01f);
  transform()->SetPosition(glm::vec3(x - screenBounds.x + lerpX, y, 0.0f));
}

void Airplane::TurnTowardPointer() {
  glm::vec3 p = PointerInWorld();
  glm::vec3 a = transform()->position();
  // The airplane's up axis is pointed away from the pointer. With the pointer straight to the
  // right that is a quarter turn, so level flight has a rotation z of sin 45° = 0.707, not 0. The
  // limits in LimitAngle are measured on this scale.
  transform()->SetRotation(Mathf::LookRotation(glm::vec3(0, 0, 1), a - p));
}

void Airplane::LimitAngle() {
  glm::quat q = transform()->rotation();
  // The limits are compared with the quaternion's z, the sine of half the turn, and are not
  // degrees.
  if (q.z > maxAngleUp) {
    transform()->SetRotation(glm::quat(q.w, q.x, q.y, maxAngleUp));
  } else if (q.z < maxAngleDown) {
    transform()->SetRotation(glm::quat(q.w, q.x, q.y, maxAngleDown));
  }
}

void Airplane::FireShot() {
  Gun& gun = *currentGun;
  if (playerAnimator) playerAnimator->SetTrigger("Fire");
  if (Game* game = Game::instance.get(); game && game->cam) game->cam->Shake(gun.shotEffect);
  // A minigun-style gun pays one shot from both its counters; any other gun starts its reload
  // again from zero.
  if (gun.miniGunStyle) {
    shootTime -= 1.0f;
    gun.shots -= 1.0f;
  } else {
    shootTime = 0.0f;
  }
  PlayThroughManager(gun.gunShot);
  lerpX = -gun.shootBackForce;
  // Without a fire point the shot leaves from the airplane itself.
  Transform* muzzle = firePoint ? firePoint.get() : transform();
  if (GameObject* bullet = Instantiate(gun.bullet, muzzle->position(), muzzle->rotation())) {
    if (auto* body = bullet->GetComponent<Rigidbody2D>()) {
      glm::vec3 right = muzzle->right();
      // An impulse, so a bullet's speed is `bulletSpeed` divided by its mass.
      body->AddForce(glm::vec2(right.x, right.y) * bulletSpeed, ForceMode2D::Impulse);
    }
    Destroy(bullet, 5.0f);
  }
  if (muscleFlash) {
    if (GameObject* flash = Instantiate(muscleFlash, muzzle->position(), muzzle->rotation())) {
      // Parented with its world position kept, so the flash stays at the muzzle while the airplane
      // moves on.
      flash->transform()->SetParent(muzzle, true);
      Destroy(flash, 10.0f);
    }
  }
  minigunReload = gun.shots;
  if (bulletCasing) bulletCasing->Play();
}

void Airplane::PlayGunSound(const Sound& sound) { PlayThroughManager(sound); }

Routine Airplane::NitroPowerup(float forhowMuch, float addOn) {
  if (speedLines) speedLines->emissionEnabled = true;
  float s = Game::instance ? Game::instance->speed : 0.0f;
  // The target is fixed when the boost starts: at speed 10 with 20 added it is 30, and the first
  // frames give 12.5 and 14.7. The climb lasts about a second and the second loop waits out the
  // rest, so a duration below 1 still boosts for about a second. Ending clears Game's nitro flag
  // but does not write the speed.
  float target = s + addOn;
  float countdown = 1.0f;
  if (Game::instance) Game::instance->nitro = true;
  // Each boost keeps the handle of its own held shake: an overlapping boost takes over
  // shakeInst, and the first must still stop the shake it started.
  const int boost = ++boostsStarted_;
  shakeInst = CameraShaker::ShakeAll(nitroShake);
  boostShakes_.push_back({boost, shakeInst});
  invinsible = true;
  if (sonicWave) sonicWave->SetActive(true);
  while (countdown >= 0.0f) {
    countdown -= Time::deltaTime();
    if (Game::instance) Game::instance->speed = Mathf::Lerp(Game::instance->speed, target, 0.125f);
    co_await NextFrame();
  }
  countdown = forhowMuch - 1.0f;
  while (countdown >= 0.0f) {
    countdown -= Time::deltaTime();
    co_await NextFrame();
  }
  // Looked up by number because positions shift as other boosts end. Erasing invalidates the
  // iterator, so the loop must stop right there.
  for (auto it = boostShakes_.begin(); it != boostShakes_.end(); ++it) {
    if (it->boost != boost) continue;
    it->shake.StartFadeOut(nitroShake.fadeOutTime);
    boostShakes_.erase(it);
    break;
  }
  EndNitroEffects();
}

void Airplane::EndNitroEffects() {
  invinsible = false;
  if (sonicWave) sonicWave->SetActive(false);
  if (Game::instance) Game::instance->nitro = false;
  if (speedLines) speedLines->emissionEnabled = false;
}

// Disabling the airplane ends its routines, boosts included, before they reach their end
// step; without this a revive would fly on with the run stuck at nitro speed and the
// camera shaking for good.
void Airplane::EndRunningBoosts() {
  // With no boost running, the game's nitro flag and the other effects are left untouched.
  if (boostShakes_.empty()) return;
  for (const NitroBoost& b : boostShakes_) b.shake.StartFadeOut(nitroShake.fadeOutTime);
  boostShakes_.clear();
  EndNitroEffects();
}

void Airplane::TakeDamage(float damage) {
  // Checked before anything else, so a hit on an invincible airplane costs nothing and shows
  // nothing.
  if (invinsible) return;
  if (PlayerHealth::instance) PlayerHealth::instance->LooseHealth();
  if (bloodAnimator) bloodAnimator->SetTrigger("Hurt");
  // May go below zero: 15 less 20 leaves -5, which Update treats as down.
  health -= damage;
  if (Game* game = Game::instance.get(); game && game->cam) game->cam->Shake(damageShake);
}

void Airplane::OnTriggerEnter2D(Collider2D& other) {
  if (other.gameObject()->CompareTag(Tags::kBird) && !invinsible) TakeDamage(20.0f);
}

void Airplane::OnDisable() {
  StopFiring();
  EndRunningBoosts();
  if (shield) shield->SetActive(false);
  // A shield routine cut short does not reach the line that clears this flag, and EndRunningBoosts
  // skips it when there was no boost. Without this the airplane would come back invincible.
  invinsible = false;
}

void Airplane::Powerup(int type, float duration) { StartRoutine(powerup(type, duration)); }

Routine Airplane::powerup(int type, float duration) {
  constexpr int kHealth = 0, kShield = 1, kNitro = 2;
  if (type == kShield) invinsible = true;
  if (type == kHealth) {
    health = HealthAfterPickup(health);
    PlayThroughManager(healthGain);
    if (healEffect) healEffect->SetActive(true);
  }
  if (type == kNitro) {
    // The boost is a routine of its own with its own timing and end; the wait below matters for
    // the shield, whose protection ends after it.
    StartRoutine(NitroPowerup(duration, 20.0f));
    PlayThroughManager(nitroPowerup);
  }
  co_await Wait(duration);
  if (type == kShield) invinsible = false;
}

void Airplane::Upgrade() {
  Game* game = Game::instance.get();
  if (!game) return;
  // The levels are matched by position, so their order must follow UpgradeLevels. Movement and
  // bullet speed are worked out from the default values, not the current ones, so calling this
  // again does not add the same upgrade twice.
  UpgradeLevels levels{LevelOf(game->healthRegen),  LevelOf(game->maxHealth),
                       LevelOf(game->bulletSpeed),  LevelOf(game->bulletDamage),
                       LevelOf(game->reload),       LevelOf(game->movementSpeed)};
  AirplaneStats s = ComputeStats(levels, *currentGun, configuredMinigun(), defaultBulletSpeed, defaultMoveSpeed);
  maxHealth = s.maxHealth;
  if (healthSlider) healthSlider->SetMaxValue(maxHealth);
  healthRegen = s.healthRegen;
  movementSpeed = s.movementSpeed;
  ApplyGunStats(s);
}

void Airplane::EnemyElimination() {
  enemiesEliminated += 1;
  // Each elimination buys half a second. From rest the first sets the timer to about 0.5; a second
  // one 0.2 s later raises it to about 0.8, shows x2 and pays 10 coins. A lone elimination pays
  // nothing.
  streakTimer += 0.5f;
  if (enemyElim) enemyElim->SetTrigger("Flash");
  if (streakTimer > 0.0f && enemiesEliminated > 1) {
    if (streakAnimator) streakAnimator->SetTrigger("Enter");
    if (eliminationAmountText) eliminationAmountText->text = "x" + std::to_string(enemiesEliminated);
    coinAmount += 10.0f;
    if (Game::instance) Game::instance->coins = SaturatingAdd(Game::instance->coins, 10);
    if (comboText) comboText->text = enemiesEliminated > 3 ? "C0MB0!" : "";
    playStreak = false;
  }
  int last = static_cast<int>(streakElim.sounds.size()) - 1;
  if (last >= 0 && AudioManager::instance) {
    // Longer streaks stay on the last sound: with four sounds, the third elimination and those
    // after it play index 3.
    AudioManager::instance->PlaySoundNotRandomized(streakElim, Mathf::Clamp(enemiesEliminated, 0, last));
  }
}

void Airplane::StreakStep() {
  streakTimer -= Time::deltaTime();
  if (timeAmountSlider) timeAmountSlider->SetValue(streakTimer);
  // The count is tested so that the reset runs once per streak and not on each idle frame.
  // `playStreak` is false only after a streak of two or more, so a lone elimination ends without
  // the sound.
  if (streakTimer <= 0.0f && enemiesEliminated != 0) {
    if (streakAnimator) streakAnimator->SetTrigger("Exit");
    enemiesEliminated = 0;
    coinAmount = 0.0f;
    tempCoinAmount = 0.0f;
    if (!playStreak) PlayThroughManager(streakEnd);
    playStreak = true;
  }
  // The shown amount climbs by 12% of the gap each frame: toward 10 it goes 1.2, then 2.26, shown
  // as 1 and 2. The text is written only when the rounded number changes.
  tempCoinAmount = Mathf::Lerp(tempCoinAmount, coinAmount, 0.12f);
  std::string shown = std::to_string(Mathf::RoundToInt(tempCoinAmount));
  if (coinAmountText && coinAmountText->text != shown) coinAmountText->text = shown;
  // The floor just below zero keeps idle time from piling up; otherwise the next elimination's
  // half second could not lift the timer above zero.
  streakTimer = Mathf::Clamp(streakTimer, -0.001f, maxStreakTimer);
}
