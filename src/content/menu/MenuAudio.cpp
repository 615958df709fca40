#include "content/menu/MenuAudio.h"

#include <string>

#include "audio/AudioManager.h"
#include "audio/SoundPlayer.h"
#include "audio/fadeAudio.h"
#include "content/kit/Kit.h"
#include "content/kit/Mixer.h"
#include "content/kit/SoundPlayers.h"
#include "effects/uiButton.h"
#include "frontend/Menu.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace {

constexpr int kPlayers = 6;  // clicks and slides never stack deeper than this
constexpr float kMusicVolume = 0.6f;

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

// Every control clicks when used and ticks when the pointer comes over it.
uiButton* AddSounds(Selectable* control, const Sound& hover, const Sound& click) {
  auto* sounds = control->gameObject()->AddComponent<uiButton>();
  sounds->hoverSound = hover;
  sounds->clickSound = click;
  control->onPointerEnter.AddListener([ref = Ref<uiButton>(sounds)] {
    if (ref) ref->Hover();
  });
  return sounds;
}

// Walks the whole scene rather than one canvas, so panels of their own (the review prompt
// kept across loads, the settings panel) click too. A control that already has its sounds
// (the kept prompt, on a return to the menu) is left as it is, or it would click twice.
void AddClicks(const Sound& hover, const Sound& click) {
  for (const auto& object : Engine::Current().objects()) {
    if (object->GetComponent<uiButton>()) continue;
    if (auto* button = object->GetComponent<Button>()) {
      button->onClick.AddListener([ref = Ref<uiButton>(AddSounds(button, hover, click))] {
        if (ref) ref->Click();
      });
    } else if (auto* toggle = object->GetComponent<Toggle>()) {
      toggle->onValueChanged.AddListener([ref = Ref<uiButton>(AddSounds(toggle, hover, click))](bool) {
        if (ref) ref->Click();
      });
    }
  }
}

}  // namespace

void BuildMenuAudio(Menu* menu) {
  BuildSoundPlayers(kPlayers);
  BuildMusic(menu);
  menu->nextWorldSound = Kit::LoadSound({"WorldSlide"}, 0.7f);
  menu->lockedSound = Kit::LoadSound({"Denied"}, 0.8f);
  AddClicks(Kit::LoadSound({"UiHover"}, 0.3f), Kit::LoadSound({"UiClick"}, 0.6f));
}
