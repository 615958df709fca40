#pragma once

#include <array>
#include <string_view>

class AudioMixer;

// The player's four volume levels. Each is kept as a slider position (0..1) under the key a
// volume slider uses ("Master", "Music", "SFX", "Radio") and drives the mixer's exposed parameter of
// that name + " Volume"; a position of 0 is −80 dB, silence.
class VolumeSettings {
 public:
  static constexpr std::string_view kMaster = "Master";
  static constexpr std::string_view kMusic = "Music";
  static constexpr std::string_view kEffects = "SFX";
  static constexpr std::string_view kRadio = "Radio";
  static constexpr std::array<std::string_view, 4> kKeys = {kMaster, kMusic, kEffects, kRadio};

  // The stored position, 1 when none is; an edited value is brought back into 0..1.
  static float Stored(std::string_view key);
  // Sets the mixer's level for `value` and stores the position.
  static void Set(AudioMixer& mixer, std::string_view key, float value);
  // Sets every level from the store (at start-up, before a sound plays).
  static void ApplyStored(AudioMixer& mixer);

 private:
  static float Sane(float value);
  static void Apply(AudioMixer& mixer, std::string_view key, float value);
};
