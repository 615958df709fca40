#pragma once

#include <memory>
#include <vector>

class AudioClip;
class AudioMixerGroup;

// What to play: clip variants and how to route them. Held by value inside the components
// that play it and played through AudioManager::instance.
struct Sound {
  std::vector<std::shared_ptr<AudioClip>> sounds;
  float spatialBlend = 0.0f;
  float volume = 1.0f;
  std::shared_ptr<AudioMixerGroup> AudioMixer;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;

  // One of the variants, chosen uniformly; null when there are none.
  std::shared_ptr<AudioClip> sound() const;
};
