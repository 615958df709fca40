#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"

// The groups sources route into and the named float parameters exposed to the game, each
// the level of one group in decibels (a "Music Volume" for a group of music, say). Which
// groups there are is the game's to say.
class AudioMixer {
 public:
  // A new group under `parent` (none for a top group). Names are unique: asking again for
  // an existing name returns that group.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent = nullptr);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

  void Expose(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
  // Decibels; −80 or less is silence. False (and a log line) for an unknown parameter.
  bool SetFloat(std::string_view parameter, float db);
  bool GetFloat(std::string_view parameter, float& db) const;

 private:
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, std::shared_ptr<AudioMixerGroup>, std::less<>> exposed_;
};
