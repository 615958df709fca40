/*
 * Sets up a run's sound in two parts: the pool of sound players, sized by the data, and one
 * looping music source routed to the music mixer group. The Game receives the source, its fader
 * and the themes, while no clip is assigned to the source here.
 */
#include "content/game/GameAudio.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/fadeAudio.h"
#include "content/data/AudioData.h"
#include "content/kit/Kit.h"
#include "content/kit/Mixer.h"
#include "content/kit/SoundPlayers.h"
#include "core/Game.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace {

// The index picks both the theme and its volume, so themeVolume must follow the order of
// Worlds::kAll.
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
