#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"

// How one channel sounds this frame: the linear gain (source volume × groups × distance),
// the stereo gains of its pan, and the playback rate.
struct ChannelMix {
  float gain = 1.0f;
  float left = 1.0f;
  float right = 1.0f;
  float pitch = 1.0f;
};

// What the audio system asks of an output. Channels are numbered 0..channelCount()−1; the
// system decides which sound plays on which channel and when it ends, so an output only
// makes noise and keeps no clock of its own.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual int channelCount() const = 0;
  // Plays `clip` on a free channel from `startSeconds` in. A looping clip wraps; another
  // falls silent at its end and waits for Halt.
  virtual void Start(int channel, std::shared_ptr<const AudioClip> clip, double startSeconds, bool loop,
                     const ChannelMix& mix) = 0;
  virtual void Halt(int channel) = 0;
  virtual void SetPaused(int channel, bool paused) = 0;
  virtual void SetMix(int channel, const ChannelMix& mix) = 0;
};
