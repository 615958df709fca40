#pragma once

#include "platform/audio/AudioBackend.h"

// Silence: for headless runs and machines with no audio device. The audio system keeps
// every source's clock itself, so nothing else changes.
class NullAudioBackend : public AudioBackend {
 public:
  explicit NullAudioBackend(int channels) : channels_(channels) {}
  const char* name() const override { return "null"; }
  int channelCount() const override { return channels_; }
  void Start(int, std::shared_ptr<const AudioClip>, double, bool, const ChannelMix&) override {}
  void Halt(int) override {}
  void SetPaused(int, bool) override {}
  void SetMix(int, const ChannelMix&) override {}

 private:
  int channels_;
};
