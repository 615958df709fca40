#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/CodeFault.h"
#include "platform/log/Log.h"

// Code faults reported while alive, kept instead of failing the test, with the error lines
// the log got meanwhile.
class FaultRecorder {
 public:
  FaultRecorder() {
    previous_ = CodeFault::SetHandler([this](std::string_view what) { faults.emplace_back(what); });
    previousSink_ = Log::SetSink([this](Log::Level level, std::string_view line) {
      if (level == Log::Level::Error) errors.emplace_back(line);
    });
  }
  ~FaultRecorder() {
    CodeFault::SetHandler(std::move(previous_));
    Log::SetSink(std::move(previousSink_));
  }
  FaultRecorder(const FaultRecorder&) = delete;
  FaultRecorder& operator=(const FaultRecorder&) = delete;

  std::vector<std::string> faults, errors;

 private:
  CodeFault::Handler previous_;
  Log::Sink previousSink_;
};
