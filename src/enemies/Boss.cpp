/*
 * Plays a timed attack pattern. Update eases the object toward (x, y), then either takes the
 * authoring keys or fires the next tick once the boss's age passes its time. Both ways end in
 * Shoot, which spawns the projectile, kicks the boss back and takes the player's height as the new
 * y, so the easing of later frames brings it home. Awake and OnDestroy pair up the extra place in
 * the game's enemy count.
 */
#include "enemies/Boss.h"

#include <string>

#include "audio/AudioManager.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr float kRecoil = 0.5f;
constexpr float kShotLifetime = 3.0f;
constexpr float kFlashLifetime = 5.0f;

bool IsLaser(const Template& t) { return t.name.find("Laser") != std::string::npos; }

}  // namespace

void Boss::Awake() {
  lerp = 0.125f;
  i = 0;
  x = transform()->position().x;
  bornAt_ = Time::timeAsDouble();
  if (holdsWave && Game::instance) {
    Game::instance->enemiesOnScreen += 1;
    // Remembers that the place was really taken, so OnDestroy gives back exactly what was added
    // even if holdsWave changes meanwhile.
    holding_ = true;
  }
}

void Boss::OnDestroy() {
  if (holding_ && Game::instance) Game::instance->enemiesOnScreen -= 1;
  holding_ = false;
}

double Boss::age() const { return Time::timeAsDouble() - bornAt_; }

void Boss::Update() {
  glm::vec3 p = transform()->position();
  // Closes a fixed share of the gap per frame: at 0.125, a recoil of 0.5 is down to 0.4375 after
  // one frame.
  transform()->SetPosition(Mathf::Lerp(p, glm::vec3(x, y, 0.0f), lerp));
  if (create) {
    // Both in one frame: the shot first, then the laser, with the same time.
    if (Input::GetKeyDown(Key::A)) Record(bul);
    if (Input::GetKeyDown(Key::S)) Record(lase);
    return;
  }
  // At most one tick fires per frame, so ticks that fall due together go off on successive frames,
  // in list order.
  if (i < static_cast<int>(bossTicks.size()) && age() > bossTicks[static_cast<size_t>(i)].timet) {
    const Template* next = bossTicks[static_cast<size_t>(i)].bull;
    Shoot(next);
    i += 1;
  }
}

void Boss::Record(const Template* bula) {
  bossTicks.push_back(BossTick{static_cast<float>(age()), bula});
  Shoot(bula);
  if (recorded) recorded(*this);
}

void Boss::Shoot(const Template* bula) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(shootSound, nullptr);
  Transform* muzzle = shootPoint ? shootPoint.get() : transform();
  // A null template spawns nothing, but the sound, the recoil and the new height still happen.
  if (GameObject* shot = bula ? Instantiate(bula, muzzle->position(), muzzle->rotation()) : nullptr) {
    if (IsLaser(*bula)) {
      // The beam moves with the boss for its whole life.
      shot->transform()->SetParent(muzzle, true);
    } else {
      glm::vec3 r = muzzle->right();
      GameObject* flash = muzzleFlash ? Instantiate(muzzleFlash, muzzle->position(), muzzle->rotation()) : nullptr;
      // The right direction's components stand as angles here: near-zero tilts on top of the
      // quarter turn that points the shot's picture along its flight.
      shot->transform()->SetEulerAngles(r + glm::vec3(0.0f, 0.0f, -90.0f));
      if (flash) {
        flash->transform()->SetEulerAngles(r + glm::vec3(0.0f, 0.0f, -180.0f));
        flash->transform()->SetParent(muzzle, true);
        Destroy(flash, kFlashLifetime);
      }
      if (auto* body = shot->GetComponent<Rigidbody2D>()) {
        // The minus sends the shot against the muzzle's right: speed 10 with right (1, 0) gives an
        // impulse of (−10, 0).
        body->AddForce(glm::vec2(r.x, r.y) * -shootSpeed, ForceMode2D::Impulse);
      }
    }
    Destroy(shot, kShotLifetime);
  }
  transform()->SetPosition(transform()->position() + glm::vec3(kRecoil, 0.0f, 0.0f));
  // Read once per shot, so the boss does not track the player between shots.
  if (Airplane::instance) y = Airplane::instance->transform()->position().y;
}
