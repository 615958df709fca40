#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixerGroup.h"
#include "platform/engine/Component.h"

// Plays clips from its object's position. Playback runs on real time: the time scale does
// not slow it, and a paused game still hears its sounds to their end. The audio system
// advances every playing source each frame, with or without an audio device, so lengths,
// isPlaying and pauses behave the same headless.
class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate; clamped to [0.05, 4]
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` each time the source becomes enabled
  // 0 plays flat; 1 is fully positional: attenuated with distance and panned by side.
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;    // full volume up to here
  float maxDistance = 500.0f;  // no further fading beyond here
  // Null plays straight to the output, past every group.
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

  ~AudioSource() override;

  // Starts `clip` from the beginning (restarting it if it plays) and lifts a pause. A
  // source that is disabled or on an inactive object does not play.
  void Play();
  // Plays `oneShot` once beside whatever plays, without interrupting it; it takes the
  // source's volume, pitch, place and group. Stop ends it too.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  void Stop();
  // Holds every sound of this source where it is; UnPause continues from there.
  void Pause();
  void UnPause();
  // True while `clip` or a one-shot plays and the source is not paused.
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into `clip`.
  float time() const { return static_cast<float>(main_.position); }
  void SetTime(float seconds);
  // `pitch` as the rate playback runs at.
  float playbackRate() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  // One sound in progress. The token names this play; the system gives each play its own,
  // so a restart is told apart from the play it replaced.
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    double position = 0.0;  // seconds
    float volumeScale = 1.0f;
    bool loop = false;
    uint64_t token = 0;  // 0: idle
    int channel = -1;    // the backend channel it sounds on, if any
    bool active() const { return token != 0; }
  };

  static constexpr size_t kMaxOneShots = 16;

  void StartVoice(Voice& voice, std::shared_ptr<const AudioClip> what, float volumeScale, bool looping);
  // Moves every voice on by `seconds` of real time; ends the ones past their clip.
  void Advance(double seconds);
  bool HasVoices() const;

  Voice main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
  bool tracked_ = false;  // in the audio system's list of sources with sounds
};
