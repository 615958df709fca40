/*
 * Resolves the player's shake level, with the override ahead of the source and the default last,
 * and converts it to a multiplier.
 */
#include "platform/shake/ShakeStrength.h"

ShakeStrength::Level ShakeStrength::Current() {
  if (override_) return *override_;
  return source_ ? source_() : kDefault;
}

float ShakeStrength::Scale() {
  switch (Current()) {
    case Level::Off: return 0.0f;
    case Level::Half: return 0.5f;
    case Level::Full: return 1.0f;
  }
  return 1.0f;
}

std::optional<ShakeStrength::Level> ShakeStrength::FromInt(int stored) {
  // Checked before the cast, so 3 or -1 gives nullopt instead of an unnamed Level.
  if (stored < 0 || stored > 2) return std::nullopt;
  return static_cast<Level>(stored);
}

std::optional<ShakeStrength::Level> ShakeStrength::FromName(std::string_view name) {
  if (name == "off") return Level::Off;
  if (name == "half") return Level::Half;
  if (name == "full") return Level::Full;
  return std::nullopt;
}
