#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Gradient.h"

class ParticleSystem;

// Gives each new particle of a system a colour drawn at a random point of a gradient.
class randomColor : public Component {
 public:
  Ref<ParticleSystem> system;
  Gradient colorGrad;

  void Awake() override;
};
