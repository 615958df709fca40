#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The hooks of the radio chatter between the pilots: the spawner calls StartWave, the
// controller Reset on a revive and every enemy EnemyDeath. The chatter itself (its lines and
// the radar powerup that switches it on) is not built and no scene holds a RadioManager, so
// each hook does nothing; the callers keep their calls so that they need no change when it is.
class RadioManager : public Component {
 public:
  static inline Ref<RadioManager> instance;

  void StartWave() {}
  void Reset() {}
  void EnemyDeath() {}

  void Awake() override { instance = this; }
};
