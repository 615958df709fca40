/*
 * Carries a volume slider's position to the mixer, converted to decibels, and to the settings
 * store. At start-up the stored positions take the same path to the mixer, with nothing written
 * back.
 */
#include "frontend/VolumeSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioMath.h"
#include "platform/audio/AudioMixer.h"
#include "platform/settings/Settings.h"

// NaN has its own branch because std::clamp would hand it back unchanged.
float VolumeSettings::Sane(float value) { return std::isnan(value) ? 1.0f : std::clamp(value, 0.0f, 1.0f); }

float VolumeSettings::Stored(std::string_view key) { return Sane(Settings::GetFloat(key, 1.0f)); }

void VolumeSettings::Apply(AudioMixer& mixer, std::string_view key, float value) {
  mixer.SetFloat(std::string(key) + " Volume", AudioMath::SliderToDecibels(value));
}

void VolumeSettings::Set(AudioMixer& mixer, std::string_view key, float value) {
  value = Sane(value);
  Apply(mixer, key, value);
  Settings::SetFloat(key, value);
}

void VolumeSettings::ApplyStored(AudioMixer& mixer) {
  for (std::string_view key : kKeys) Apply(mixer, key, Stored(key));
}
