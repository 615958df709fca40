#pragma once

#include <optional>
#include <string>

#include "Signal.h"

// 16-bit PCM mono WAV files.
class WavFile {
 public:
  static bool Write(const std::string& file, const Signal& signal, std::string* error);
  // Reads 16-bit PCM (mono, or stereo mixed down); nothing when the file is not such a WAV.
  static std::optional<Signal> Read(const std::string& file);
};
