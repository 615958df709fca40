#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMath.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"

namespace {

// Where the listener is, once per frame.
struct Ears {
  bool present = false;
  glm::vec3 position{0.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
};

ChannelMix SourceMix(const AudioSource& source, const Ears& ears, float groupGain) {
  float blend = Mathf::Clamp01(source.spatialBlend);
  float distanceGain = 1.0f;
  float pan = 0.0f;
  if (ears.present && blend > 0.0f) {
    glm::vec3 offset = source.transform()->position() - ears.position;
    distanceGain = AudioMath::DistanceGain(glm::length(offset), source.minDistance, source.maxDistance);
    pan = AudioMath::PanFor(offset, ears.right);
  }
  AudioMath::StereoGains sides = AudioMath::PanToGains(pan * blend);
  ChannelMix mix;
  mix.gain = Mathf::Clamp01(source.volume) * Mathf::LerpUnclamped(1.0f, distanceGain, blend) * groupGain;
  mix.left = sides.left;
  mix.right = sides.right;
  mix.pitch = source.playbackRate();
  return mix;
}

}  // namespace

AudioSystem::AudioSystem(Output output, int channels) : mixer_(AudioMixer::CreateDefault()) {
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
  channels_.resize(static_cast<size_t>(backend_->channelCount()));
  current_ = this;
}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : sources_) s->tracked_ = false;
  current_ = nullptr;
}

AudioSystem* AudioSystem::Install(Engine& engine, Output output) {
  return engine.AddSystem(std::make_unique<AudioSystem>(output));
}

int AudioSystem::channelsInUse() const {
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const ChannelUse& c) { return c.token != 0; }));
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
  for (AudioSource* s : sources_) s->Advance(seconds);
  std::erase_if(sources_, [](AudioSource* s) {
    if (s->HasVoices()) return false;
    s->tracked_ = false;
    return true;
  });
}

void AudioSystem::OnFrameEnd() { Mix(); }

void AudioSystem::Mix() {
  Ears ears;
  if (AudioListener* listener = AudioListener::Current()) {
    ears.present = true;
    ears.position = listener->transform()->position();
    ears.right = listener->transform()->right();
  }

  // First keep the channels whose sound still plays, and halt the others, so channels
  // freed this frame can take waiting sounds below.
  for (ChannelUse& c : channels_) c.seen = false;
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
  auto mixOf = [&ears](const AudioSource& s, float volumeScale) {
    float group = s.outputAudioMixerGroup ? s.outputAudioMixerGroup->gain() : 1.0f;
    ChannelMix mix = SourceMix(s, ears, group);
    mix.gain *= volumeScale;
    return mix;
  };
  for (AudioSource* s : sources_) {
    ChannelMix mix = mixOf(*s, 1.0f);
    if (s->main_.active()) keep(s->main_, s->paused_, mix);
    for (AudioSource::Voice& v : s->oneShots_) keep(v, s->paused_, mixOf(*s, v.volumeScale));
  }
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].token != 0 && !channels_[i].seen) {
      backend_->Halt(static_cast<int>(i));
      channels_[i] = ChannelUse{};
    }
  }

  // Then give channels to the sounds without one, in the order they are listed; a paused
  // sound waits for its unpause.
  size_t nextFree = 0;
  auto place = [&](AudioSource::Voice& v, const ChannelMix& mix) {
    while (nextFree < channels_.size() && channels_[nextFree].token != 0) ++nextFree;
    if (nextFree == channels_.size()) return;
    v.channel = static_cast<int>(nextFree);
    channels_[nextFree] = ChannelUse{v.token, false, true};
    backend_->Start(v.channel, v.clip, v.position, v.loop, mix);
  };
  for (AudioSource* s : sources_) {
    if (s->paused_) continue;
    if (s->main_.active() && s->main_.channel < 0) place(s->main_, mixOf(*s, 1.0f));
    for (AudioSource::Voice& v : s->oneShots_) {
      if (v.channel < 0) place(v, mixOf(*s, v.volumeScale));
    }
  }
}
