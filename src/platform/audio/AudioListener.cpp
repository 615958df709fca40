/*
 * Keeps the enabled listeners in the order they were enabled; Current gives the earliest of them
 * that is still on an active object.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<AudioListener*>& listeners() {
  static std::vector<AudioListener*> list;
  return list;
}
}  // namespace

AudioListener* AudioListener::Current() {
  for (AudioListener* l : listeners()) {
    if (l->isActiveAndEnabled()) return l;
  }
  return nullptr;
}

void AudioListener::OnEnable() { listeners().push_back(this); }

void AudioListener::OnDisable() { std::erase(listeners(), this); }
