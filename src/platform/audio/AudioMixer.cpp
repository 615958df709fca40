/*
 * Keeps the groups in a list searched by name, and maps each exposed parameter to a group whose
 * level SetFloat writes and GetFloat reads.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/log/Log.h"

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent) {
  // A group found by name keeps the parent it was made with; the one passed here is ignored.
  if (auto existing = FindGroup(name)) return existing;
  groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent)));
  return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_) {
    if (g->name() == name) return g;
  }
  return nullptr;
}

void AudioMixer::Expose(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
  exposed_[std::move(parameter)] = std::move(group);
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) {
    Log::Warning("audio mixer: no exposed parameter named '" + std::string(parameter) + "'");
    return false;
  }
  it->second->SetVolumeDb(db);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  auto it = exposed_.find(parameter);
  if (it == exposed_.end()) return false;
  // This is the level after clamping: SetFloat with 30 reads back as 20.
  db = it->second->volumeDb();
  return true;
}
