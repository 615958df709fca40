#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AudioMixer;
class Slider;

// A volume slider that drives one of the mixer's levels and remembers its position: the
// setting `audioMixerVolume` holds the slider value, the mixer parameter `audioMixerVolume` +
// " Volume" gets it as decibels. At the bottom of the range it is silence (−80 dB).
class Volume : public Component {
 public:
  std::shared_ptr<AudioMixer> mixer;
  Ref<Slider> slider;
  std::string audioMixerVolume = "Music";

  // The slider shows the stored value (1 when none), brought into the slider's range.
  void GetVolume();
  // Applies the slider's value and stores it.
  void setVolume();

  // Writes the setting at once, so a level that was never stored is stored as shown.
  void Awake() override;

 private:
  float InRange(float value) const;
};
