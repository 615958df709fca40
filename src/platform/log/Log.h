#pragma once

#include <functional>
#include <string>
#include <string_view>

// The engine's log: lines go to standard error, or to a sink that a test installs.
class Log {
 public:
  enum class Level { Debug, Info, Warning, Error };
  using Sink = std::function<void(Level, std::string_view)>;

  static void Debug(std::string_view line) { Write(Level::Debug, line); }
  static void Info(std::string_view line) { Write(Level::Info, line); }
  static void Warning(std::string_view line) { Write(Level::Warning, line); }
  static void Error(std::string_view line) { Write(Level::Error, line); }
  static void Write(Level level, std::string_view line);

  static void SetMinimumLevel(Level level);
  // Replaces the output; an empty sink restores standard error. Returns the previous sink.
  static Sink SetSink(Sink sink);
};
