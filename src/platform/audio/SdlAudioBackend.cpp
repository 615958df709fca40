#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kDeviceBufferFrames = 1024;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(int channels, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // No allowed changes: SDL converts to the device for us, and the effect can rely on the
  // clip format.
  if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, kDeviceBufferFrames, nullptr, 0) !=
      0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int deviceChannels = 0;
  Mix_QuerySpec(&frequency, &format, &deviceChannels);
  if (frequency != AudioClip::kFrequency || format != AUDIO_S16SYS || deviceChannels != AudioClip::kChannels) {
    error = "the mixer opened in another format";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int allocated = Mix_AllocateChannels(channels);
  auto backend = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(allocated));
  Mix_SetPostMix(&SdlAudioBackend::MasterBus, backend.get());
  return backend;
}

SdlAudioBackend::SdlAudioBackend(int channels)
    : channels_(channels), state_(new Channel[channels]), limiter_(AudioClip::kFrequency) {}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_SetPostMix(nullptr, nullptr);
  for (int i = 0; i < channels_; ++i) Halt(i);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Start(int channel, std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop,
                            const ChannelMix& mix) {
  if (channel < 0 || channel >= channels_ || !clip || clip->samples() == 0) return;
  Halt(channel);
  Channel& c = state_[channel];
  c.data = clip->data().data();
  c.frames = clip->samples();
  c.position = std::clamp(startSeconds * AudioClip::kFrequency, 0.0, static_cast<double>(c.frames));
  c.loop = loop;
  // The mixer copies chunk data before effects see it and never writes to the chunk.
  auto* bytes = reinterpret_cast<Uint8*>(const_cast<int16_t*>(c.data));
  c.chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(clip->data().size() * sizeof(int16_t)));
  c.clip = std::move(clip);
  if (!c.chunk) return;
  // Effects first, then play: the first buffer mixed must already be resampled. The
  // panning effect registers after ours, so it pans the resampled sound.
  Mix_RegisterEffect(channel, &SdlAudioBackend::PitchEffect, nullptr, &c);
  c.volume = c.left = c.right = -1;
  SetMix(channel, mix);
  // The chunk loops for ever: the system ends the sound when its clock says so, and the
  // effect plays silence past the end of a clip that does not loop.
  Mix_PlayChannel(channel, c.chunk, -1);
}

void SdlAudioBackend::Halt(int channel) {
  if (channel < 0 || channel >= channels_) return;
  Channel& c = state_[channel];
  if (!c.chunk && !c.clip) return;
  // Halting takes the audio lock, so the effect is not running on this channel after it.
  Mix_HaltChannel(channel);
  if (c.chunk) Mix_FreeChunk(c.chunk);
  c.chunk = nullptr;
  c.data = nullptr;
  c.frames = 0;
  c.clip.reset();
}

void SdlAudioBackend::SetPaused(int channel, bool paused) {
  if (channel < 0 || channel >= channels_ || !state_[channel].chunk) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

void SdlAudioBackend::SetMix(int channel, const ChannelMix& mix) {
  if (channel < 0 || channel >= channels_) return;
  Channel& c = state_[channel];
  c.rate.store(mix.pitch, std::memory_order_relaxed);
  int volume = static_cast<int>(std::lround(std::clamp(mix.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (volume != c.volume) {
    Mix_Volume(channel, volume);
    c.volume = volume;
  }
  int left = static_cast<int>(std::lround(std::clamp(mix.left, 0.0f, 1.0f) * 255.0f));
  int right = static_cast<int>(std::lround(std::clamp(mix.right, 0.0f, 1.0f) * 255.0f));
  if (left != c.left || right != c.right) {
    Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
    c.left = left;
    c.right = right;
  }
}

// Runs on the audio thread with the mixer's lock held: it reads the clip from its own play
// position at the channel's rate, with linear interpolation, over whatever the mixer
// copied in.
void SdlAudioBackend::PitchEffect(int /*channel*/, void* stream, int length, void* userData) {
  auto* c = static_cast<Channel*>(userData);
  auto* out = static_cast<int16_t*>(stream);
  const int frames = length / static_cast<int>(sizeof(int16_t) * AudioClip::kChannels);
  const double step = c->rate.load(std::memory_order_relaxed);
  const int64_t n = c->frames;
  double pos = c->position;
  for (int i = 0; i < frames; ++i) {
    int16_t* frame = out + static_cast<ptrdiff_t>(i) * AudioClip::kChannels;
    if (pos >= static_cast<double>(n)) {
      if (!c->loop || n == 0) {
        frame[0] = frame[1] = 0;
        continue;
      }
      pos = std::fmod(pos, static_cast<double>(n));
    }
    auto i0 = static_cast<int64_t>(pos);
    int64_t i1 = i0 + 1 < n ? i0 + 1 : (c->loop ? 0 : i0);
    auto frac = static_cast<float>(pos - static_cast<double>(i0));
    for (int ch = 0; ch < AudioClip::kChannels; ++ch) {
      float a = c->data[i0 * AudioClip::kChannels + ch];
      float b = c->data[i1 * AudioClip::kChannels + ch];
      frame[ch] = static_cast<int16_t>(std::lround((a + (b - a) * frac) * kHeadroom));
    }
    pos += step;
  }
  c->position = pos;
}

// The mix arrives with every channel at kHeadroom; it goes out at full level, limited.
static_assert(AudioClip::kChannels == 2, "the limiter takes stereo frames");
void SdlAudioBackend::MasterBus(void* userData, Uint8* stream, int length) {
  auto* self = static_cast<SdlAudioBackend*>(userData);
  auto* samples = reinterpret_cast<int16_t*>(stream);
  const int count = length / static_cast<int>(sizeof(int16_t));
  const int frames = count / AudioClip::kChannels;
  if (frames > self->busFrames_) {
    // Only when the device asks for a larger buffer than before, which it does not once it runs.
    self->busBuffer_.reset(new float[static_cast<size_t>(frames) * AudioClip::kChannels]);
    self->busFrames_ = frames;
  }
  float* bus = self->busBuffer_.get();
  constexpr float kIn = 1.0f / (32768.0f * kHeadroom);
  for (int i = 0; i < count; ++i) bus[i] = static_cast<float>(samples[i]) * kIn;
  self->limiter_.Process(bus, frames);
  for (int i = 0; i < count; ++i) {
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(bus[i] * 32767.0f, -32768.0f, 32767.0f)));
  }
}
