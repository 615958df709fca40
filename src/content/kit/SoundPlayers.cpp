/*
 * Builds one manager object with a home object per player beneath it, and adds each player, wired
 * to its own silent-on-start source, to the manager's list.
 */
#include "content/kit/SoundPlayers.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/SoundPlayer.h"
#include "content/kit/Mixer.h"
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
    // The recorded parent is the home the player is created under, so each player has a place of
    // its own to return to.
    player->parent = home->transform();
    manager->list.push_back(player);
  }
  return manager;
}
