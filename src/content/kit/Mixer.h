#pragma once

#include <memory>

class AudioMixer;
class AudioMixerGroup;

// The game's one mixer, the audio system's: Master, with Music, SFX and Radio under it, kept for
// the whole run so the volume sliders' settings hold across scenes.
namespace Mixer {
std::shared_ptr<AudioMixer> Get();
std::shared_ptr<AudioMixerGroup> Music();
std::shared_ptr<AudioMixerGroup> SFX();
std::shared_ptr<AudioMixerGroup> Radio();
}  // namespace Mixer
