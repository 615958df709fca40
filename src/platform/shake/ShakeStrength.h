#pragma once

#include <functional>
#include <optional>
#include <string_view>

// How strongly the player wants the screen to shake ("reduce screen shake"). Every shake the
// facility starts is scaled by it, read at the moment the shake starts, so a change in the
// menu holds from the next shot on. The level is kept by whoever installs the source (the
// settings store in the game); a one-run override, from the command line, wins without being
// stored.
class ShakeStrength {
 public:
  enum class Level : int { Off = 0, Half = 1, Full = 2 };

  // The settings-store key and the level stored when the player has chosen none.
  static constexpr std::string_view kSettingKey = "ScreenShake";
  static constexpr Level kDefault = Level::Full;

  // Where the level is read from at each shake; none: the default.
  static void SetSource(std::function<Level()> source) { source_ = std::move(source); }
  static void SetOverride(std::optional<Level> level) { override_ = level; }
  static Level Current();
  // The multiplier of a shake's strength: 0, ½ or 1.
  static float Scale();

  // A stored or typed number or word; anything else is no level. Words: "off", "half", "full".
  static std::optional<Level> FromInt(int stored);
  static std::optional<Level> FromName(std::string_view name);

 private:
  static inline std::function<Level()> source_;
  static inline std::optional<Level> override_;
};
