/*
 * Holds one main voice and a list of one-shots, each with its own clock in seconds. Starting or
 * seeking gives a voice a fresh token and asks the audio system for a channel; the system then
 * calls Advance, which ends voices by their clocks. A token of 0 means idle, so overwriting a
 * voice with an empty one stops it here, and the system halts its channel at the next mix.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

namespace {
// A rounding margin, so a clip whose length is a whole number of frames ends on that frame.
constexpr double kEndEpsilon = 1e-9;
}  // namespace

AudioSource::~AudioSource() {
  if (tracked_) {
    // While tracked, the system holds a raw pointer to this source, so it has to leave the list
    // before its memory goes.
    if (AudioSystem* system = AudioSystem::Current()) system->Untrack(this);
  }
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Debug("audio source on " + gameObject()->name + " is disabled or inactive and does not play");
    return;
  }
  paused_ = false;
  if (!clip || clip->samples() == 0) {
    main_ = Voice{};
    return;
  }
  StartVoice(main_, clip, 1.0f, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || oneShot->samples() == 0 || !isActiveAndEnabled()) return;
  // A source fired faster than its shots end keeps a bounded number; the rest are dropped.
  if (oneShots_.size() >= kMaxOneShots) return;
  oneShots_.emplace_back();
  StartVoice(oneShots_.back(), std::move(oneShot), std::max(volumeScale, 0.0f), false);
}

void AudioSource::StartVoice(Voice& voice, std::shared_ptr<const AudioClip> what, float volumeScale, bool looping) {
  voice.clip = std::move(what);
  voice.position = 0.0;
  voice.volumeScale = volumeScale;
  voice.loop = looping;
  AudioSystem* system = AudioSystem::Current();
  // Without a system the token only has to be non-zero, so that the voice counts as active.
  // voice.channel is left as it was, because Place needs it to halt the play being replaced.
  voice.token = system ? system->NextToken() : 1;
  if (!system) return;
  if (!tracked_) system->Track(this);
  system->Place(*this, voice);
}

void AudioSource::Stop() {
  main_ = Voice{};
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  // Ignored when nothing sounds; otherwise the flag would stay set and hold back a later one-shot,
  // which does not lift a pause.
  if (HasVoices()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::isPlaying() const { return !paused_ && HasVoices(); }

void AudioSource::SetTime(float seconds) {
  if (!main_.active()) return;
  double length = main_.clip->lengthSeconds();
  main_.position = std::clamp(static_cast<double>(std::isfinite(seconds) ? seconds : 0.0f), 0.0, length);
  // A new token makes the old channel halt; the sound starts again at the new place.
  if (AudioSystem* system = AudioSystem::Current()) {
    main_.token = system->NextToken();
    system->Place(*this, main_);
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

bool AudioSource::HasVoices() const { return main_.active() || !oneShots_.empty(); }

float AudioSource::playbackRate() const { return std::isfinite(pitch) ? std::clamp(pitch, 0.05f, 4.0f) : 1.0f; }

void AudioSource::Advance(double seconds) {
  if (paused_) return;
  double step = seconds * playbackRate();
  auto advance = [step](Voice& v) {
    double length = v.clip->lengthSeconds();
    v.position += step;
    if (v.position + kEndEpsilon < length) return;
    if (v.loop) {
      // The overshoot is kept so the loop stays in time: a 2 s clip at 2.1 s goes on from 0.1 s.
      v.position = std::fmod(v.position, length);
    } else {
      v = Voice{};
    }
  };
  if (main_.active()) advance(main_);
  for (Voice& v : oneShots_) advance(v);
  std::erase_if(oneShots_, [](const Voice& v) { return !v.active(); });
}
