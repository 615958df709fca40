#include "platform/audio/AudioMixerGroup.h"

#include <algorithm>

#include "platform/audio/AudioMath.h"

void AudioMixerGroup::SetVolumeDb(float db) {
  volumeDb_ = (db > AudioMath::kSilenceDb) ? std::min(db, AudioMath::kMaxDb) : AudioMath::kSilenceDb;
}

float AudioMixerGroup::gain() const {
  float g = AudioMath::DecibelsToGain(volumeDb_);
  // Groups form a tree set up once; the walk up is a handful of steps.
  for (const AudioMixerGroup* p = parent_.get(); p && g > 0.0f; p = p->parent_.get()) {
    g *= AudioMath::DecibelsToGain(p->volumeDb_);
  }
  return g;
}
