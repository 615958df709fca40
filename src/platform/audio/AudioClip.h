#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A sound held in memory, always as interleaved 16-bit stereo at kFrequency: the format the
// audio device is opened with, so playback needs no conversion while mixing. Clips are
// shared: sources and the loader's cache hold them by shared pointer.
class AudioClip {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;

  // A WAV resource by path ("<folder>/<name>"), loaded once and cached. The
  // path is checked before any file is touched; an unacceptable path or an unreadable file
  // logs why and gives null.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  // A clip from float samples in [-1, 1] (interleaved when `channels` is 2), converted to
  // the clip format. Null, with a log line, when the layout is not one we can convert.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const float> samples, int channels,
                                                int frequency);
  // Forgets every cached clip (clips still held elsewhere stay alive).
  static void ClearCache();

  const std::string& name() const { return name_; }
  // Sample frames (one value per channel each).
  int64_t samples() const { return static_cast<int64_t>(data_.size() / kChannels); }
  int frequency() const { return kFrequency; }
  int channels() const { return kChannels; }
  // Seconds.
  float length() const { return static_cast<float>(lengthSeconds()); }
  double lengthSeconds() const { return static_cast<double>(samples()) / kFrequency; }
  const std::vector<int16_t>& data() const { return data_; }

  AudioClip(std::string name, std::vector<int16_t> interleavedStereo)
      : name_(std::move(name)), data_(std::move(interleavedStereo)) {}

 private:
  std::string name_;
  std::vector<int16_t> data_;
};
