#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include <SDL_stdinc.h>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Limiter.h"

struct Mix_Chunk;

// Output through SDL2_mixer, one mixer channel per system channel. SDL_mixer has no pitch,
// so every channel carries a resampling effect that reads the clip at its own rate; the
// mixer's volume and panning come after it. The device is opened in the clip format, so
// the effect never converts.
//
// SDL_mixer sums its channels in 16 bits and clips what passes full scale. Every channel is
// therefore mixed with headroom (kHeadroom, −12 dB), and the summed mix is brought back up
// through a limiter on the master bus after it, so that many loud sounds at once are turned
// down instead of cracking.
class SdlAudioBackend : public AudioBackend {
 public:
  // Opens whatever driver SDL picks (SDL_AUDIODRIVER chooses one). Null, with the reason
  // in `error`, when no device opens.
  static std::unique_ptr<SdlAudioBackend> Open(int channels, std::string& error);
  ~SdlAudioBackend() override;

  const char* name() const override { return "sdl"; }
  int channelCount() const override { return channels_; }
  void Start(int channel, std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop,
             const ChannelMix& mix) override;
  void Halt(int channel) override;
  void SetPaused(int channel, bool paused) override;
  void SetMix(int channel, const ChannelMix& mix) override;

 private:
  // What the effect reads on the audio thread. The main thread writes it only while the
  // channel is halted, apart from the atomic rate.
  struct Channel {
    std::shared_ptr<const AudioClip> clip;  // keeps the samples alive while they sound
    Mix_Chunk* chunk = nullptr;
    const int16_t* data = nullptr;
    int64_t frames = 0;
    double position = 0.0;  // frames; the audio thread's own once started
    bool loop = false;
    std::atomic<float> rate{1.0f};
    int volume = -1;  // last values handed to the mixer, to skip repeats
    int left = -1;
    int right = -1;
  };

  // Four full-scale sounds sum without clipping; two bits of sixteen are the price.
  static constexpr float kHeadroom = 0.25f;

  explicit SdlAudioBackend(int channels);
  static void PitchEffect(int channel, void* stream, int length, void* userData);
  // Runs on the audio thread over the whole mix.
  static void MasterBus(void* userData, Uint8* stream, int length);

  int channels_;
  std::unique_ptr<Channel[]> state_;
  Limiter limiter_;  // the audio thread's alone
  std::unique_ptr<float[]> busBuffer_;
  int busFrames_ = 0;
};
