#pragma once

#include "shared/Sound.h"
#include "platform/engine/Component.h"

// Plays its sound once each time its object becomes active, as soon as a manager exists.
class PlaySoundOnAwake : public Component {
 public:
  Sound sound;
  bool played = false;

  void Awake() override { played = false; }
  void Update() override;
  void OnDisable() override { played = false; }
};
