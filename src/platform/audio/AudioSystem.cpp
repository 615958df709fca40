/*
 * Ties the clocks of the sources to the channels of the output. A source is listed when it starts
 * a voice, and dropped once OnServiceEvents finds it has none left or when it is destroyed. Place
 * tries to sound a new voice at once; Mix, at the end of the frame, updates, halts and refills
 * channels. A voice stores its channel index and the channel stores the token of its play, and the
 * two belong together only while the tokens match.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMath.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

AudioSystem::AudioSystem(Output output, int channels) : mixer_(std::make_shared<AudioMixer>()) {
  assert(!current_ && "only one audio system runs at a time");
  channels = std::max(channels, 1);
  if (output == Output::Device) {
    std::string error;
    if (auto sdl = SdlAudioBackend::Open(channels, error)) {
      backend_ = std::move(sdl);
      usingDevice_ = true;
    } else {
      Log::Warning("audio: no audio device (" + error + "); playing silently");
    }
  }
  if (!backend_) backend_ = std::make_unique<NullAudioBackend>(channels);
  // Sized by what the backend reports, not by the count asked for, since indexes into this list
  // are passed to it as channel numbers.
  channels_.resize(static_cast<size_t>(backend_->channelCount()));
  current_ = this;
}

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), mixer_(std::make_shared<AudioMixer>()) {
  assert(!current_ && "only one audio system runs at a time");
  channels_.resize(static_cast<size_t>(std::max(backend_->channelCount(), 0)));
  current_ = this;
}

AudioSystem::~AudioSystem() {
  // A source can outlive the system. With its flag cleared it skips Untrack when destroyed, and
  // its next play registers it with whichever system runs then.
  for (AudioSource* s : sources_) s->tracked_ = false;
  current_ = nullptr;
}

AudioSystem* AudioSystem::Install(Engine& engine, Output output) {
  return engine.AddSystem(std::make_unique<AudioSystem>(output));
}

int AudioSystem::channelsInUse() const {
  return static_cast<int>(
      std::count_if(channels_.begin(), channels_.end(), [](const ChannelUse& c) { return c.token != 0; }));
}

void AudioSystem::Track(AudioSource* source) {
  source->tracked_ = true;
  sources_.push_back(source);
}

void AudioSystem::Untrack(AudioSource* source) {
  source->tracked_ = false;
  std::erase(sources_, source);
}

void AudioSystem::OnServiceEvents() {
  const double seconds = Time::unscaledDeltaTime();
  // A voice that ends here loses its token and channel index. Its channel is still marked in use
  // until Mix finds that no voice claims it and halts it.
  for (AudioSource* s : sources_) s->Advance(seconds);
  std::erase_if(sources_, [](AudioSource* s) {
    if (s->HasVoices()) return false;
    s->tracked_ = false;
    return true;
  });
}

void AudioSystem::OnFrameEnd() { Mix(); }

AudioSystem::Ears AudioSystem::CurrentEars() {
  Ears ears;
  if (AudioListener* listener = AudioListener::Current()) {
    ears.present = true;
    ears.position = listener->transform()->position();
    ears.right = listener->transform()->right();
  }
  return ears;
}

ChannelMix AudioSystem::MixOf(const AudioSource& source, float volumeScale, const Ears& ears) {
  float blend = Mathf::Clamp01(source.spatialBlend);
  float distanceGain = 1.0f;
  float pan = 0.0f;
  if (ears.present && blend > 0.0f) {
    glm::vec3 offset = source.transform()->position() - ears.position;
    distanceGain = AudioMath::DistanceGain(glm::length(offset), source.minDistance, source.maxDistance);
    pan = AudioMath::PanFor(offset, ears.right);
  }
  float group = source.outputAudioMixerGroup ? source.outputAudioMixerGroup->gain() : 1.0f;
  AudioMath::StereoGains sides = AudioMath::PanToGains(pan * blend);
  ChannelMix mix;
  // The blend decides how much distance counts: a distance gain of 0.2 at blend 0.5 gives 1 + (0.2
  // - 1) * 0.5 = 0.6.
  mix.gain = Mathf::Clamp01(source.volume) * volumeScale * Mathf::LerpUnclamped(1.0f, distanceGain, blend) * group;
  mix.left = sides.left;
  mix.right = sides.right;
  mix.pitch = source.playbackRate();
  return mix;
}

// Scans upward from nextFree_, which callers set to 0 before a pass, so several placements in one
// pass do not recheck channels already found taken. False means that no channel is free.
bool AudioSystem::PlaceVoice(AudioSource::Voice& voice, const ChannelMix& mix) {
  while (nextFree_ < channels_.size() && channels_[nextFree_].token != 0) ++nextFree_;
  if (nextFree_ == channels_.size()) return false;
  voice.channel = static_cast<int>(nextFree_);
  channels_[nextFree_] = ChannelUse{voice.token, false, true};
  backend_->Start(voice.channel, voice.clip, voice.position, voice.loop, mix);
  return true;
}

void AudioSystem::Place(AudioSource& source, AudioSource::Voice& voice) {
  // Sounding at once, not after the frame, keeps the attack of a click that the clock
  // would otherwise have moved past.
  // A restart hands over the channel of the play it replaces.
  if (voice.channel >= 0) {
    backend_->Halt(voice.channel);
    channels_[static_cast<size_t>(voice.channel)] = ChannelUse{};
    voice.channel = -1;
  }
  // This concerns one-shots and seeks on a paused source, as Play lifts the pause first. The voice
  // stays without a channel until Mix runs after the unpause.
  if (source.paused_) return;
  nextFree_ = 0;
  PlaceVoice(voice, MixOf(source, voice.volumeScale, CurrentEars()));
}

void AudioSystem::Mix() {
  const Ears ears = CurrentEars();

  // First keep the channels whose sound still plays, and halt the others, so channels
  // freed this frame can take waiting sounds below.
  for (ChannelUse& c : channels_) c.seen = false;
  // A voice keeps its channel only if the token there is its own; if not, its index is cleared so
  // that the second pass can place it again.
  auto keep = [this](AudioSource::Voice& v, bool paused, const ChannelMix& mix) {
    if (v.channel < 0 || channels_[static_cast<size_t>(v.channel)].token != v.token) {
      v.channel = -1;
      return;
    }
    ChannelUse& c = channels_[static_cast<size_t>(v.channel)];
    c.seen = true;
    if (c.paused != paused) {
      backend_->SetPaused(v.channel, paused);
      c.paused = paused;
    }
    backend_->SetMix(v.channel, mix);
  };
  for (AudioSource* s : sources_) {
    if (s->main_.active()) keep(s->main_, s->paused_, MixOf(*s, s->main_.volumeScale, ears));
    for (AudioSource::Voice& v : s->oneShots_) keep(v, s->paused_, MixOf(*s, v.volumeScale, ears));
  }
  for (size_t i = 0; i < channels_.size(); ++i) {
    // Channels nobody marked belong to voices that ended or were stopped, or to sources that were
    // destroyed.
    if (channels_[i].token != 0 && !channels_[i].seen) {
      backend_->Halt(static_cast<int>(i));
      channels_[i] = ChannelUse{};
    }
  }

  // Then give channels to the sounds without one, in the order they are listed; a paused
  // sound waits for its unpause.
  nextFree_ = 0;
  for (AudioSource* s : sources_) {
    if (s->paused_) continue;
    // Once one placement fails there is no channel for later sounds either, so the whole pass
    // ends. A voice that had to wait starts at its current clock, not at zero: after 1.5 s of
    // waiting at rate 1, it comes in 1.5 s into the clip.
    if (s->main_.active() && s->main_.channel < 0 && !PlaceVoice(s->main_, MixOf(*s, s->main_.volumeScale, ears)))
      return;
    for (AudioSource::Voice& v : s->oneShots_) {
      if (v.channel < 0 && !PlaceVoice(v, MixOf(*s, v.volumeScale, ears))) return;
    }
  }
}
