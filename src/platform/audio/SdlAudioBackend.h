#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

// Output through SDL2_mixer, one mixer channel per system channel. SDL_mixer has no pitch,
// so every channel carries a resampling effect that reads the clip at its own rate; the
// mixer's volume and panning come after it. The device is opened in the clip format, so
// the effect never converts.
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

  explicit SdlAudioBackend(int channels);
  static void PitchEffect(int channel, void* stream, int length, void* userData);

  int channels_;
  std::unique_ptr<Channel[]> state_;
};
