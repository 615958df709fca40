/*
 * Remembers the airplane inside the beam's trigger and burns it at intervals. Entering sets
 * touching_, leaving clears it, and Update keeps burning while it is set. Entry and Update share
 * the gate nextHitAt_, so slipping out and straight back in does not bring an extra hit.
 */
#include "enemies/BossLaser.h"

#include "audio/AudioManager.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "shared/Tags.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

namespace {

constexpr float kWarmWidth = 1.0f / 3.0f;

}  // namespace

void BossLaser::Awake() {
  bornAt_ = Time::timeAsDouble();
  // Holds back the first hit until the warm-up ends: born at 10 with the default 0.3, the gate
  // opens at 10.3.
  nextHitAt_ = bornAt_ + warmUp;
}

bool BossLaser::armed() const { return Time::timeAsDouble() - bornAt_ >= warmUp; }

void BossLaser::Update() {
  if (beam) {
    glm::vec3 s = beam->localScale();
    s.y = armed() ? beamWidth : beamWidth * kWarmWidth;
    beam->SetLocalScale(s);
  }
  if (touching_ && Time::timeAsDouble() >= nextHitAt_) Burn();
}

void BossLaser::OnTriggerEnter2D(Collider2D& other) {
  GameObject* hit = other.gameObject();
  if (!hit->CompareTag(Tags::kPlayer)) return;
  auto* plane = hit->GetComponent<Airplane>();
  if (!plane) return;
  touching_ = plane;
  if (Time::timeAsDouble() >= nextHitAt_) Burn();
}

void BossLaser::OnTriggerExit2D(Collider2D& other) {
  if (touching_ && other.gameObject() == touching_->gameObject()) touching_ = nullptr;
}

// The same as an enemy bullet's hit: damage, or the shield's sound while shielded.
void BossLaser::Burn() {
  // Callers make sure touching_ is set. The gate moves on before the shield is looked at, so a
  // blocked hit uses up the interval too.
  nextHitAt_ = Time::timeAsDouble() + hitInterval;
  Airplane* plane = touching_.get();
  if (!plane->invinsible) {
    plane->TakeDamage(damage);
  } else if (!(Game::instance && Game::instance->nitro) && AudioManager::instance) {
    AudioManager::instance->PlaySound(shieldImpact, nullptr);
  }
}
