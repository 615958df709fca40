#include "core/Bullet.h"

#include "audio/AudioManager.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "enemies/Enemy.h"
#include "online/MultiplayerPlayer.h"
#include "online/RemoteNumbers.h"
#include "shared/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/net/client/NetworkService.h"
#include "platform/net/client/NetworkView.h"
#include "platform/physics/Collider2D.h"

void Bullet::Awake() {
  if (Airplane::instance && !enemyBullet) damage = Airplane::instance->bulletDamage;
  if (!multiplayer) return;
  // Each device removes its own copy; the owner's removal also drops the bullet's buffered
  // creation and "SetOwner" from the room.
  Destroy(gameObject(), kLifetime);
  if (auto* view = GetComponent<NetworkView>(); view && NetworkService::Find())
    view->On("SetOwner", this, &Bullet::SetOwner);
}

void Bullet::SetOwner(int32_t ownerString, float DDamage) {
  if (!RemoteNumbers::Finite({DDamage})) return;
  NetworkService* service = NetworkService::Find();
  owner = service ? service->FindView(ownerString) : nullptr;
  damage = RemoteNumbers::Clamp(DDamage, 0.0f, RemoteNumbers::kMaxDamage);
}

void Bullet::HitOnline(GameObject& hit) {
  // Each device sees every copy meet, but only the hit airplane's owner decides the hit and
  // tells the others; a shooter's own airplane is never hit by its bullets.
  auto* plane = hit.GetComponent<MultiplayerPlayer>();
  if (!plane || !plane->isMine() || !owner || owner.get() == plane->view.get()) return;
  plane->TakeDamage(owner->viewNumber, plane->viewNumber(), damage);
  Destroy(gameObject());
}

void Bullet::Update() {
  if (!multiplayer && transform()->position().x < -10.0f) Destroy(gameObject());
}

void Bullet::OnTriggerEnter2D(Collider2D& other) {
  GameObject* hit = other.gameObject();
  if (multiplayer && hit->CompareTag(Tags::kPlayer)) {
    HitOnline(*hit);
    return;
  }
  if (hit->CompareTag(Tags::kBounds)) {
    if (hitEffect) {
      if (GameObject* effect = Instantiate(hitEffect, transform()->position(), transform()->rotation())) {
        Destroy(effect, 4.0f);
      }
    }
    if (AudioManager::instance) AudioManager::instance->PlaySound(hitEffectSFX, transform());
    Destroy(gameObject());
  }
  if (hit->CompareTag(Tags::kEnemy) && !enemyBullet) {
    if (auto* enemy = hit->GetComponent<Enemy>()) enemy->TakeDamage(damage, true);
  }
  if (hit->CompareTag(Tags::kPlayer) && enemyBullet) {
    auto* plane = hit->GetComponent<Airplane>();
    if (!plane) return;
    if (!plane->invinsible) {
      plane->TakeDamage(damage);
    } else if (!(Game::instance && Game::instance->nitro) && AudioManager::instance) {
      AudioManager::instance->PlaySound(shieldImpact, nullptr);
    }
    Destroy(gameObject());
  }
}
