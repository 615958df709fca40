#pragma once

#include <optional>
#include <string>

#include "Signal.h"

// Text to speech through the espeak-ng program, run directly (no shell) into a private temp
// folder. When the program is missing, Available() is false and Say() gives nothing.
class Speech {
 public:
  struct Voice {
    std::string name;  // espeak-ng voice, e.g. "en-us+m3"
    int wordsPerMinute = 165;
    int pitch = 50;  // 0..99
  };

  Speech();
  ~Speech();
  Speech(const Speech&) = delete;
  Speech& operator=(const Speech&) = delete;

  bool Available() const { return !program_.empty(); }
  const std::string& program() const { return program_; }
  // Safe to call from several threads: each call uses its own file.
  std::optional<Signal> Say(const std::string& text, const Voice& voice, const std::string& tag) const;

 private:
  std::string program_;
  std::string tempDir_;
};
