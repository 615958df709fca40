#include "content/game/GameAudio.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/SoundPlayer.h"
#include "audio/fadeAudio.h"
#include "content/data/AudioData.h"
#include "content/kit/Kit.h"
#include "content/kit/Mixer.h"
#include "core/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

AudioManager* BuildSoundPlayers(int count) {
  GameObject* managerObject = GameObject::Create("AudioManager");
  auto* manager = managerObject->AddComponent<AudioManager>();
  manager->tempSound.AudioMixer = Mixer::SFX();
  for (int i = 0; i < count; ++i) {
    // Each player's object starts active so that its return routine can always start.
    GameObject* home = GameObject::Create("Player Home " + std::to_string(i), managerObject->transform());
    GameObject* o = GameObject::Create("SoundPlayer " + std::to_string(i), home->transform());
    auto* source = o->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* player = o->AddComponent<SoundPlayer>();
    player->sound = source;
    player->parent = home->transform();
    manager->list.push_back(player);
  }
  return manager;
}

namespace {

Sound Theme(const AudioData& audio, size_t world) {
  return Kit::LoadMusic(Worlds::kAll[world].theme, audio.themeVolume[world]);
}

}  // namespace

void BuildGameAudio(Game* game, const AudioData& audio) {
  BuildSoundPlayers(audio.poolSize);
  GameObject* music = GameObject::Create("Music");
  auto* source = music->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->outputAudioMixerGroup = Mixer::Music();
  auto* fader = music->AddComponent<fadeAudio>();
  fader->source = source;
  fader->startFade = false;
  game->songSource = source;
  game->gameMusic = fader;
  // The controller holds one field per world, in the world table's order.
  game->overWorldTheme = Theme(audio, 0);
  game->atlantisTheme = Theme(audio, 1);
  game->overEarthTheme = Theme(audio, 2);
  game->russiaTheme = Theme(audio, 3);
}
