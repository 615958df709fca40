#include "enemies/Parachuter.h"

#include "audio/AudioManager.h"
#include "core/Game.h"
#include "core/Move.h"
#include "effects/uiSine.h"
#include "shared/SaturatingAdd.h"
#include "shared/Tags.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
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
  if (!hit->CompareTag(Tags::kPlayer)) return;
  SetDrifting(false);
  touchingPlayer = true;
  Play(collectingSound);
}

void Parachuter::OnTriggerExit2D(Collider2D& other) {
  if (!other.gameObject()->CompareTag(Tags::kPlayer)) return;
  SetDrifting(true);
  touchingPlayer = false;
}

void Parachuter::Update() {
  if (sine) sine->start = touchingPlayer;
  if (!touchingPlayer) EaseToRest();
  if (touchingPlayer) {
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
  if (OverTheCap()) Destroy(gameObject());
}

void Parachuter::Pickup() {
  if (explosion) {
    if (GameObject* fx = Instantiate(explosion, transform()->position(), Mathf::Identity())) Destroy(fx, kEffectLifetime);
  }
  // The online variant tells the rescuer's airplane here; it must not touch a Game.
  if (!multiplayer) {
    if (Game* game = Game::instance.get()) {
      game->score = SaturatingAdd(game->score, kRescueScore);
      game->upgradesLeft = SaturatingAdd(game->upgradesLeft, kRescuePoints);
      game->UpdateUI();
    }
  }
  Destroy(gameObject());
}

// Points are only ever granted in pairs; with an even cap and an even start the total lands
// on the cap exactly and a rescue never leaves a point the shop cannot take.
bool Parachuter::OverTheCap() const {
  if (multiplayer) return false;  // the online variant reads the local player's counts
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
