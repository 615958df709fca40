#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class ParticleSystem;

// Keeps a particle system's start speed in step with the current wave's enemy speed, so
// the wind streaks quicken as the waves do. Particles already flying keep their speed.
class SetParticleSpeed : public Component {
 public:
  Ref<ParticleSystem> system;
  float previousSpeed = 0.0f;  // the enemy speed last applied; a first wave at 0 changes nothing
  float multiplier = 1.0f;

  void FixedUpdate() override;
};
