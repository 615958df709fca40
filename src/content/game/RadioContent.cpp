/*
 * Creates the radio object and fills its RadioManager with lines and settings. Each set of lines
 * is gathered from a catalogue group into one Sound, so adding a clip to the group needs no change
 * here. Voice lines and clicks get separate volumes and separate child sources.
 */
#include "content/game/RadioContent.h"

#include <string>
#include <string_view>
#include <vector>

#include "content/data/RadioData.h"
#include "content/kit/AssetCatalog.h"
#include "content/kit/Kit.h"
#include "content/kit/Mixer.h"
#include "enemies/RadioManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace {

// A record of one catalogue group's clips, through the Radio group.
Sound Lines(std::string_view group, float volume) {
  std::vector<std::string> names;
  // Drops the first folder of the path: "Audio/Radio/a" becomes "Radio/a". A path without a slash
  // stays whole, because npos + 1 wraps round to 0.
  for (const std::string& path : AssetCatalog::Group(group)) names.push_back(path.substr(path.find('/') + 1));
  Sound s = Kit::LoadSound(names, volume);
  s.AudioMixer = Mixer::Radio();
  return s;
}

AudioSource* Source(const char* name, Transform* parent) {
  auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
  // The sources start silent; the RadioManager decides when they play.
  source->playOnAwake = false;
  source->outputAudioMixerGroup = Mixer::Radio();
  return source;
}

}  // namespace

void BuildRadio(const RadioData& data) {
  GameObject* o = GameObject::Create("Radio");
  auto* radio = o->AddComponent<RadioManager>();
  radio->deathSounds = Lines("RadioEnemyDeath", data.voiceVolume);
  radio->waveStartSounds = Lines("RadioWaveStart", data.voiceVolume);
  radio->playerDeathSounds = Lines("RadioPlayerDeath", data.voiceVolume);
  radio->randomSounds = Lines("RadioIdle", data.voiceVolume);
  radio->radioStart = Lines("RadioStart", data.clickVolume);
  radio->radioEnd = Lines("RadioEnd", data.clickVolume);
  radio->communicationSource = Source("Radio Clicks", o->transform());
  radio->radioSource = Source("Radio Voice", o->transform());
  radio->seconds = data.distressSeconds;
  radio->minPitch = data.minPitch;
  radio->maxPitch = data.maxPitch;
  radio->maxWaitingDeathLines = data.maxWaitingDeathLines;
}
