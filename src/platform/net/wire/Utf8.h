#pragma once

#include <cstddef>
#include <string_view>

// Checks on text that arrives from other players.
class Utf8 {
 public:
  // Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
  static bool IsValid(std::string_view text);
  // Code points in valid UTF-8 text.
  static size_t CountCharacters(std::string_view text);
  // 1 to maxCharacters characters of valid UTF-8 without control characters: the name is
  // shown on other players' screens, one per line.
  static bool IsValidNickname(std::string_view name, size_t maxCharacters);
};
