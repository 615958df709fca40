#include "enemies/Parachuter.h"

#include "audio/AudioManager.h"
#include "core/Game.h"
#include "core/Move.h"
#include "effects/uiSine.h"
#include "enemies/PickupReferee.h"
#include "online/MultiplayerPlayer.h"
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

constexpr float kRestEase = 0.125f;
constexpr float kEffectLifetime = 5.0f;

void Play(const Sound& sound) {
  if (AudioManager::instance) AudioManager::instance->PlaySound(sound, nullptr);
}

}  // namespace

void Parachuter::Awake() {
  SetDrifting(true);
  if (pickupSlider) {
    pickupSlider->SetValue(0.0f);
    pickupSlider->SetMaxValue(timeToPickup);
  }
  startRot = transform()->localEulerAngles();
  startSize = transform()->localScale();
}

void Parachuter::OnTriggerEnter2D(Collider2D& other) {
  GameObject* hit = other.gameObject();
  if (hit->CompareTag(Tags::kBounds)) {
    Destroy(gameObject());
    return;
  }
  if (!hit->CompareTag(Tags::kPlayer) || taken_) return;
  if (multiplayer) whoTouched = PickupReferee::ToucherView(other);
  SetDrifting(false);
  touchingPlayer = true;
  Play(collectingSound);
}

void Parachuter::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject()->CompareTag(Tags::kPlayer)) return;
  if (multiplayer) {
    // Another airplane leaving does not end the rescue by the one still on it.
    if (whoTouched && PickupReferee::ToucherView(other) != whoTouched.get()) return;
    whoTouched = nullptr;
  }
  SetDrifting(true);
  touchingPlayer = false;
}

void Parachuter::Update() {
  if (sine) sine->start = touchingPlayer;
  if (!touchingPlayer) EaseToRest();
  if (touchingPlayer && !taken_) {
    pickupTime += Time::deltaTime();
    if (pickupSlider) pickupSlider->SetValue(pickupTime);
    if (pickupTime >= timeToPickup) {
      Pickup();
      Play(collectSound);
      return;
    }
  } else if (pickupTime != 0.0f) {
    // The bar empties the frame after the airplane leaves; the next contact starts from 0.
    pickupTime = 0.0f;
    if (pickupSlider) pickupSlider->SetValue(0.0f);
  }
  if (!multiplayer) {
    if (OverTheCap()) Destroy(gameObject());
    return;
  }
  // Online the copy stays, hidden, for a player who holds all the upgrades it may: the same
  // parachuter can still be rescued by the others, and the master's copy still decides.
  if (!taken_) PickupReferee::Show(*gameObject(), !OverTheCap());
}

void Parachuter::Pickup() {
  if (explosion) {
    if (GameObject* fx = Instantiate(explosion, transform()->position(), Mathf::Identity())) Destroy(fx, kEffectLifetime);
  }
  if (multiplayer) {
    PickupOnline();
    return;
  }
  if (Game* game = Game::instance.get()) {
    game->score = SaturatingAdd(game->score, kRescueScore);
    game->upgradesLeft = SaturatingAdd(game->upgradesLeft, kRescuePoints);
    game->UpdateUI();
  }
  Destroy(gameObject());
}

void Parachuter::PickupOnline() {
  // The rescuer left the room in the meantime: the parachuter stays for the others.
  if (!whoTouched) {
    touchingPlayer = false;
    return;
  }
  if (PickupReferee::Decides(*this)) {
    whoTouched->RPC("Pickup", CallTarget::All, whoTouched->viewNumber);
    PickupReferee::RemoveEverywhere(*gameObject());
    return;
  }
  // Gone from this screen at once; the deciding device's removal follows, and only its
  // rescue counts.
  taken_ = true;
  touchingPlayer = false;
  PickupReferee::Show(*gameObject(), false);
}

// Points are only ever granted in pairs; with an even cap and an even start the total lands
// on the cap exactly and a rescue never leaves a point the shop cannot take.
bool Parachuter::OverTheCap() const {
  if (multiplayer) {
    const MultiplayerPlayer* me = MultiplayerPlayer::instance.get();
    return me && me->upgradesLeft + me->currentUpgrades >= me->maxUpgrades;
  }
  const Game* game = Game::instance.get();
  return game && game->upgradesLeft + game->currentUpgrades >= game->maxUpgrades;
}

void Parachuter::EaseToRest() {
  Transform* t = transform();
  t->SetLocalRotation(Mathf::Slerp(t->localRotation(), Mathf::Euler(startRot), kRestEase));
  t->SetLocalScale(Mathf::Lerp(t->localScale(), startSize, kRestEase));
}

void Parachuter::SetDrifting(bool on) {
  if (move) move->SetEnabled(on);
}
