/*
 * Hands out one shared mixer, created by the first Get call and kept afterwards; groups are looked
 * up by name at each call.
 */
#include "content/Mixer.h"

#include "platform/audio/AudioMixer.h"

namespace Mixer {

std::shared_ptr<AudioMixer> Get() {
  static std::shared_ptr<AudioMixer> mixer = AudioMixer::CreateDefault();
  return mixer;
}

std::shared_ptr<AudioMixerGroup> Music() { return Get()->FindGroup("Music"); }
std::shared_ptr<AudioMixerGroup> SFX() { return Get()->FindGroup("SFX"); }

}  // namespace Mixer
