#include "content/menu/MenuAudio.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/SoundPlayer.h"
#include "audio/fadeAudio.h"
#include "content/kit/Kit.h"
#include "content/kit/Mixer.h"
#include "frontend/Menu.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"

namespace {

constexpr int kPlayers = 6;  // clicks and slides never stack deeper than this
constexpr float kMusicVolume = 0.6f;

void BuildSoundPlayers() {
  GameObject* managerObject = GameObject::Create("AudioManager");
  auto* manager = managerObject->AddComponent<AudioManager>();
  manager->tempSound.AudioMixer = Mixer::SFX();
  for (int i = 0; i < kPlayers; ++i) {
    GameObject* home = GameObject::Create("Player Home " + std::to_string(i), managerObject->transform());
    GameObject* o = GameObject::Create("SoundPlayer " + std::to_string(i), home->transform());
    auto* source = o->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* player = o->AddComponent<SoundPlayer>();
    player->sound = source;
    player->parent = home->transform();
    manager->list.push_back(player);
  }
}

void BuildMusic(Menu* menu) {
  GameObject* o = GameObject::Create("Menu Music");
  auto* source = o->AddComponent<AudioSource>();
  Sound theme = Kit::LoadMusic("MenuTheme", kMusicVolume);
  source->clip = theme.sound();
  source->loop = true;
  source->volume = 0.0f;
  source->outputAudioMixerGroup = Mixer::Music();
  auto* fader = o->AddComponent<fadeAudio>();
  fader->source = source;
  fader->duration = 1.5f;
  fader->endVolume = kMusicVolume;
  menu->menuMusic = fader;
}

void AddClicks(Canvas* canvas, const Sound& click) {
  auto play = [click] {
    if (AudioManager::instance) AudioManager::instance->PlaySound(click, nullptr);
  };
  for (Button* button : canvas->gameObject()->GetComponentsInChildren<Button>(true)) button->onClick.AddListener(play);
  for (Toggle* toggle : canvas->gameObject()->GetComponentsInChildren<Toggle>(true)) {
    toggle->onValueChanged.AddListener([play](bool) { play(); });
  }
}

}  // namespace

void BuildMenuAudio(Canvas* canvas, Menu* menu) {
  BuildSoundPlayers();
  BuildMusic(menu);
  menu->nextWorldSound = Kit::LoadSound({"WorldSlide"}, 0.7f);
  menu->lockedSound = Kit::LoadSound({"Denied"}, 0.8f);
  AddClicks(canvas, Kit::LoadSound({"UiClick"}, 0.6f));
}
