#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Radio chatter between the pilots; on only when the radar powerup is equipped.
class RadioManager : public Component {
 public:
  static inline Ref<RadioManager> instance;

  void StartWave() {}
  void Reset() {}
  void EnemyDeath() {}

  void Awake() override { instance = this; }
};
