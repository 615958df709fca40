#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AudioSource;

// Moves a music source's volume linearly to a target over a time, frame by frame.
class fadeAudio : public Component {
 public:
  Ref<AudioSource> source;
  float duration = 1.0f;
  float endVolume = 1.0f;
  bool startFade = true;

  // Replaces this component's running fade with a new one from the current volume.
  void Do(AudioSource* audioSource, float duration, float targetVolume);
  // The fade itself; it reads no field, so another component may run it as its own.
  Routine StartFade(Ref<AudioSource> audioSource, float duration, float targetVolume);

  void Awake() override;
};
