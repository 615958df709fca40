#include "enemies/RadioManager.h"

#include <algorithm>

#include "core/Airplane.h"
#include "core/SavedProgress.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {

constexpr const char* kRadar = "Radar";
constexpr float kRevivedWindow = 7.0f;
constexpr float kClickOverlap = 0.1f;  // the voice starts this long before the opening click ends
constexpr float kVoiceOverlap = 0.2f;  // the closing click starts this long before the voice ends

bool HasAirplane() { return static_cast<bool>(Airplane::instance); }
float Health() { return Airplane::instance->health; }

}  // namespace

void RadioManager::Awake() {
  // The configured flag only decides the first window's length; the hangar decides the rest.
  if (canPlaySounds) seconds = kRevivedWindow;
  instance = this;
  canPlaySounds = SavedProgress::Contains(SavedProgress::kEquippedPowerups, kRadar);
}

void RadioManager::Update() {
  if (!canPlaySounds || !HasAirplane()) return;
  // At a health of exactly 1 neither idle talk nor distress runs.
  if (Health() > 1.0f) RandomSound();
  if (Health() < 1.0f && seconds > 0.0f) PlayerDeath(true);
  if (Health() < 1.0f) seconds -= Time::deltaTime();
}

void RadioManager::Reset() {
  if (canPlaySounds) seconds = kRevivedWindow;
}

void RadioManager::SetVoice(float pitch, float volume) {
  if (!radioSource) return;
  radioSource->pitch = pitch;
  radioSource->volume = volume;
}

void RadioManager::RandomSound() {
  if (!canPlaySounds || playingRandomSound) return;
  SetVoice(Random::Range(minPitch, maxPitch), Random::Range(0.6f, 1.6f));
  StartRoutine(radio(randomSounds, 1.0f, true));
}

void RadioManager::EnemyDeath() {
  if (!canPlaySounds || !HasAirplane() || Health() < 1.0f) return;
  if (waitingDeathLines_ >= maxWaitingDeathLines) return;
  SetVoice(Random::Range(0.6f, 1.6f), Random::Range(0.6f, 1.6f));
  StartRoutine(Transmit(deathSounds, 0.0f, false, true));
}

void RadioManager::StartWave() {
  if (!canPlaySounds) return;
  SetVoice(Random::Range(0.6f, 1.6f), 2.0f);
  StartRoutine(radio(waveStartSounds, 0.0f, false));
}

void RadioManager::PlayerDeath(bool wait) {
  if (!canPlaySounds) return;
  SetVoice(1.0f, 2.0f);
  if (!playingRandomSound) StartRoutine(radio(playerDeathSounds, 0.0f, wait));
}

bool RadioManager::IsUsed(const std::string& clip) const {
  return std::find(alreadyUsedSounds.begin(), alreadyUsedSounds.end(), clip) != alreadyUsedSounds.end();
}

Routine RadioManager::radio(Sound sound, float waitTime, bool randomSound) {
  return Transmit(std::move(sound), waitTime, randomSound, false);
}

Routine RadioManager::Transmit(Sound sound, float waitTime, bool randomSound, bool deathLine) {
  if (randomSound) playingRandomSound = true;
  std::shared_ptr<AudioClip> click = radioStart.sound();
  std::shared_ptr<AudioClip> voice = sound.sound();
  // A record without clips is refused when the scene is built; this only keeps a bad one silent.
  if (!voice) {
    if (randomSound) playingRandomSound = false;
    co_return;
  }
  if (IsUsed(voice->name())) {
    if (deathLine) ++waitingDeathLines_;
    while (IsUsed(voice->name())) {
      co_await NextFrame();
      voice = sound.sound();
    }
    if (deathLine) --waitingDeathLines_;
  }
  std::string name = voice->name();
  alreadyUsedSounds.push_back(name);

  // One-shots: several lines share each source, and a plain Play would cut the one before.
  if (communicationSource && click) {
    communicationSource->volume = radioStart.volume;
    communicationSource->PlayOneShot(click);
  }
  co_await Wait((click ? click->length() : 0.0f) - kClickOverlap);

  if (radioSource) {
    radioSource->volume = sound.volume;
    radioSource->PlayOneShot(voice);
  }
  co_await Wait(voice->length() - kVoiceOverlap);

  alreadyUsedSounds.erase(std::find(alreadyUsedSounds.begin(), alreadyUsedSounds.end(), name));
  if (std::shared_ptr<AudioClip> end = radioEnd.sound(); communicationSource && end) {
    communicationSource->volume = radioEnd.volume;
    communicationSource->PlayOneShot(end);
  }
  co_await Wait(waitTime);
  if (randomSound) playingRandomSound = false;
}
