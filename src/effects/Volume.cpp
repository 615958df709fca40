#include "effects/Volume.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioMath.h"
#include "platform/audio/AudioMixer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Slider.h"

void Volume::Awake() {
  GetVolume();
  setVolume();
}

// A damaged store can hold anything; a value below the range would make a NaN of the log.
float Volume::InRange(float value) const {
  float lo = std::min(slider->minValue(), slider->maxValue());
  float hi = std::max(slider->minValue(), slider->maxValue());
  if (std::isnan(value)) return hi;
  return std::clamp(value, lo, hi);
}

void Volume::GetVolume() {
  if (!slider) return;
  slider->SetValueWithoutNotify(InRange(Settings::GetFloat(audioMixerVolume, 1.0f)));
}

void Volume::setVolume() {
  if (!slider) return;
  float value = InRange(slider->value());
  // 20·log10 with 0 as silence rather than −∞.
  if (mixer) mixer->SetFloat(audioMixerVolume + " Volume", AudioMath::SliderToDecibels(value));
  Settings::SetFloat(audioMixerVolume, value);
}
