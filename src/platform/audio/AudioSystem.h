#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/EngineSystem.h"

class Engine;

// Keeps the clock of every playing source on real time and hands the sounds to an output:
// SDL2_mixer, or the null output that keeps the same clocks in silence. Each frame it
// first moves the sources on by the frame's unscaled time, then, after the frame, sets each
// sound's gain, pan and rate on its channel, starting and halting channels to match.
class AudioSystem : public EngineSystem {
 public:
  enum class Output { Null, Device };
  static constexpr int kDefaultChannels = 64;

  // Device output falls back to the null output, with one log line, when no device opens.
  explicit AudioSystem(Output output, int channels = kDefaultChannels);
  // Plays through `backend` (tests watch what reaches an output this way).
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Adds the audio system to `engine`. Call it before the first scene loads, so sources
  // that play as they are built are heard.
  static AudioSystem* Install(Engine& engine, Output output);
  // The running audio system, or null.
  static AudioSystem* Current() { return current_; }

  // The mixer sources route into. It starts with no groups: they are the game's to add.
  const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }
  const char* outputName() const { return backend_->name(); }
  bool usingDevice() const { return usingDevice_; }
  // Sounds that have a channel now; sounds beyond the channel count play on in silence and
  // take a channel when one frees.
  int channelsInUse() const;

  void OnServiceEvents() override;
  void OnFrameEnd() override;

 private:
  friend class AudioSource;

  struct ChannelUse {
    uint64_t token = 0;  // the play on this channel; 0 when free
    bool paused = false;
    bool seen = false;
  };

  // Where the listener is, taken once per mix.
  struct Ears {
    bool present = false;
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
  };

  uint64_t NextToken() { return ++lastToken_; }
  void Track(AudioSource* source);
  void Untrack(AudioSource* source);
  // Gives a sound just started a channel now, if one is free.
  void Place(AudioSource& source, AudioSource::Voice& voice);
  void Mix();
  static Ears CurrentEars();
  static ChannelMix MixOf(const AudioSource& source, float volumeScale, const Ears& ears);
  bool PlaceVoice(AudioSource::Voice& voice, const ChannelMix& mix);

  static inline AudioSystem* current_ = nullptr;

  std::unique_ptr<AudioBackend> backend_;
  std::shared_ptr<AudioMixer> mixer_;
  std::vector<AudioSource*> sources_;  // sources with a sound; each leaves the list itself
  std::vector<ChannelUse> channels_;
  size_t nextFree_ = 0;  // no channel below this is free during a placement pass
  uint64_t lastToken_ = 0;
  bool usingDevice_ = false;
};
