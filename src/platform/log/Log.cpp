/*
 * Writes each line to the sink or to standard error under one mutex, which also covers changes of
 * the sink and the minimum level.
 */
#include "platform/log/Log.h"

#include <cerrno>
#include <cstdio>
#include <mutex>

namespace {
// These function-local statics are built on first use, so logging works even from another file's
// static initialisers.
std::mutex& mutex() {
  static std::mutex m;
  return m;
}
Log::Sink& sink() {
  static Log::Sink s;
  return s;
}
Log::Level& minimum() {
  static Log::Level level = Log::Level::Info;
  return level;
}
const char* Name(Log::Level level) {
  switch (level) {
    case Log::Level::Debug: return "debug";
    case Log::Level::Info: return "info";
    case Log::Level::Warning: return "warning";
    case Log::Level::Error: return "error";
  }
  return "?";
}
}  // namespace

void Log::Write(Level level, std::string_view line) {
  std::lock_guard<std::mutex> lock(mutex());
  // Tested before the sink, so an installed sink misses Debug lines too at the default level.
  if (level < minimum()) return;
  if (sink()) {
    sink()(level, line);
    return;
  }
  // Each line says which program wrote it, as the tools of the system do.
  std::fprintf(stderr, "%s %s: %.*s\n", program_invocation_short_name, Name(level), static_cast<int>(line.size()),
               line.data());
}

void Log::SetMinimumLevel(Level level) {
  std::lock_guard<std::mutex> lock(mutex());
  minimum() = level;
}

Log::Sink Log::SetSink(Sink s) {
  std::lock_guard<std::mutex> lock(mutex());
  Sink previous = std::move(sink());
  sink() = std::move(s);
  return previous;
}
