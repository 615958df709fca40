#include "enemies/Powerup.h"

#include "audio/AudioManager.h"
#include "core/Airplane.h"
#include "core/Game.h"
#include "core/Move.h"
#include "effects/uiSine.h"
#include "enemies/PickupReferee.h"
#include "shared/SaturatingAdd.h"
#include "shared/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/net/client/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/ui/Slider.h"

namespace {

// Easing back to the rest pose, per frame.
constexpr float kRestEase = 0.125f;
// How long a collect effect stays before it is removed (its strip has ended long before).
constexpr float kEffectLifetime = 5.0f;

}  // namespace

void Powerup::Awake() {
  if (delay == 0.0f) return;
  if (slid) {
    slid->SetMaxValue(delay);
    slid->SetValue(0.0f);
  }
  SetDrifting(true);
}

void Powerup::OnTriggerEnter2D(Collider2D& other) {
  GameObject* hit = other.gameObject();
  if (hit->CompareTag(Tags::kRealBounds)) {
    Destroy(gameObject());
    return;
  }
  if (!hit->CompareTag(Tags::kPlayer) || taken_) return;
  if (multiplayerPlayer) whoTouched = PickupReferee::ToucherView(other);
  if (delay == 0.0f) {
    C0llect(&other);
    return;
  }
  SetDrifting(false);
  touchingPlayer = true;
  collidera = &other;
}

void Powerup::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject()->CompareTag(Tags::kPlayer)) return;
  if (multiplayerPlayer) {
    // Another airplane leaving does not end the hold of the one still on it.
    if (whoTouched && PickupReferee::ToucherView(other) != whoTouched.get()) return;
    whoTouched = nullptr;
  }
  if (delay == 0.0f) return;
  touchingPlayer = false;
  collidera = nullptr;
  SetDrifting(true);
}

void Powerup::Update() {
  if (sin) sin->start = touchingPlayer;
  if (!touchingPlayer) {
    EaseToRest();
    // The bar empties the frame after the airplane leaves, and the next hold starts from 0.
    y = 0.0f;
    if (slid && slid->value() != 0.0f) slid->SetValue(0.0f);
    return;
  }
  if (delay == 0.0f || !collidera) return;
  y += Time::deltaTime();
  if (slid) slid->SetValue(y);
  if (y >= delay) {
    y = 0.0f;
    C0llect(collidera.get());
  }
}

void Powerup::C0llect(Collider2D* /*collision*/) {
  if (multiplayerPlayer) {
    CollectOnline();
    return;
  }
  ShowEffect();
  if (Airplane::instance) Airplane::instance->Powerup(static_cast<int>(type), duration);
  if (type == PowerupType::Coin && coins != 0 && Game::instance) {
    Game::instance->coins = SaturatingAdd(Game::instance->coins, coins);
    Game::instance->UpdateUI();
  }
  PlayCollectSound();
  Destroy(gameObject());
}

void Powerup::CollectOnline() {
  if (taken_ || !whoTouched) return;
  ShowEffect();
  if (PickupReferee::Decides(*this)) {
    // Buffered, so that a nitro's shield shows for those who join during it.
    whoTouched->RPC("PowerupInner", CallTarget::AllBuffered, static_cast<int32_t>(PowerupWireCode(type)), duration);
    PlayCollectSound();
    PickupReferee::RemoveEverywhere(*gameObject());
    return;
  }
  // Gone from this screen at once; the deciding device's removal follows, and its reward
  // (to whichever airplane it saw finish first) is the only one.
  PlayCollectSound();
  taken_ = true;
  touchingPlayer = false;
  collidera = nullptr;
  PickupReferee::Show(*gameObject(), false);
}

void Powerup::ShowEffect() {
  Transform* here = transform();
  if (!collectEffect) return;
  if (GameObject* fx = Instantiate(collectEffect, here->position(), here->rotation())) Destroy(fx, kEffectLifetime);
}

void Powerup::PlayCollectSound() {
  if (!collectSound.sounds.empty() && collectSound.sounds.front() && AudioManager::instance) {
    AudioManager::instance->PlaySound(collectSound, nullptr);
  }
}

void Powerup::EaseToRest() {
  Transform* t = transform();
  // Turned back the short way round, so an angle just under 360 does not spin the long way.
  t->SetLocalRotation(Mathf::Slerp(t->localRotation(), Mathf::Euler(startRot), kRestEase));
  t->SetLocalScale(Mathf::Lerp(t->localScale(), startSize, kRestEase));
}

void Powerup::SetDrifting(bool on) {
  if (move) move->SetEnabled(on);
}
