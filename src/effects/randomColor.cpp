/*
 * Hands the gradient to the particle system once, on waking, as its random start colour.
 */
#include "effects/randomColor.h"

#include "platform/render/ParticleSystem.h"

void randomColor::Awake() {
  if (system) system->startColor = ParticleColor::Random(colorGrad);
}
