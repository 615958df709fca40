#include "content/kit/Mixer.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"

namespace Mixer {

std::shared_ptr<AudioMixer> Get() {
  if (AudioSystem* system = AudioSystem::Current(); system && system->mixer()) return system->mixer();
  static std::shared_ptr<AudioMixer> spare = AudioMixer::CreateDefault();  // no audio system (tests)
  return spare;
}

std::shared_ptr<AudioMixerGroup> Music() { return Get()->FindGroup("Music"); }
std::shared_ptr<AudioMixerGroup> SFX() { return Get()->FindGroup("SFX"); }

}  // namespace Mixer
