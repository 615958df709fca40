/*
 * Turns the slider's value into a share of its range and colours the fill by it.
 */
#include "effects/HealthBarRamp.h"

#include "core/PlayerHealth.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

void HealthBarRamp::LateUpdate() {
  if (!slider || !fill) return;
  const float span = slider->maxValue() - slider->minValue();
  // A range of 0 to 50 at value 20 gives 0.4; an empty range counts as 0 instead of dividing by
  // zero.
  const float fraction = span > 0.0f ? (slider->value() - slider->minValue()) / span : 0.0f;
  fill->color = PlayerHealth::RampColour(fraction);
}
