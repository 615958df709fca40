#include "content/kit/Mixer.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSystem.h"

namespace Mixer {

namespace {
// The game's groups, added to a mixer that has none yet; each level is exposed by name.
void AddGroups(AudioMixer& mixer) {
  auto master = mixer.AddGroup("Master");
  mixer.Expose("Master Volume", master);
  mixer.Expose("Music Volume", mixer.AddGroup("Music", master));
  mixer.Expose("SFX Volume", mixer.AddGroup("SFX", master));
  // The pilots' chatter has a level of its own: some players want the shots, not the talk.
  mixer.Expose("Radio Volume", mixer.AddGroup("Radio", master));
}
}  // namespace

std::shared_ptr<AudioMixer> Get() {
  static std::shared_ptr<AudioMixer> spare = std::make_shared<AudioMixer>();  // no audio system (tests)
  AudioSystem* system = AudioSystem::Current();
  std::shared_ptr<AudioMixer> mixer = system && system->mixer() ? system->mixer() : spare;
  if (!mixer->FindGroup("Master")) AddGroups(*mixer);
  return mixer;
}

std::shared_ptr<AudioMixerGroup> Music() { return Get()->FindGroup("Music"); }
std::shared_ptr<AudioMixerGroup> SFX() { return Get()->FindGroup("SFX"); }
std::shared_ptr<AudioMixerGroup> Radio() { return Get()->FindGroup("Radio"); }

}  // namespace Mixer
