#pragma once

#include <memory>
#include <string>

// A bus of the mixer that sources route into. Its level is in decibels; its gain is that
// level times the gains of the groups above it (Music and SFX sit under Master).
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent)
      : name_(std::move(name)), parent_(std::move(parent)) {}

  const std::string& name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& parent() const { return parent_; }

  float volumeDb() const { return volumeDb_; }
  // Clamped to [−80, 20]; NaN counts as silence.
  void SetVolumeDb(float db);
  // Linear gain through every group above this one.
  float gain() const;

 private:
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  float volumeDb_ = 0.0f;
};
