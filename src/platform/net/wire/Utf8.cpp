/*
 * Validates and counts UTF-8 without converting it. SequenceLength decodes one code point and
 * reports how many bytes it took; IsValid and IsValidNickname step through the text by that length
 * and stop at the first 0.
 */
#include "platform/net/wire/Utf8.h"

#include <cstdint>

namespace {

// Length of the sequence starting at text[i], or 0 when it is malformed.
size_t SequenceLength(std::string_view text, size_t i, uint32_t& codePoint) {
  // char may be signed, and the comparisons below need 0..255.
  auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
  uint8_t lead = byte(i);
  size_t length;
  // The smallest code point that needs this length. 0xC0 0x80 decodes to 0, which is below 0x80
  // and so refused.
  uint32_t min;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    min = 0x80;
    codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    min = 0x800;
    codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    min = 0x10000;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  // Text cut off inside a sequence is refused before its missing bytes are read.
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: 0xE2 0x82 0xAC gives 0x20AC.
    codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
  }
  if (codePoint < min || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

bool Utf8::IsValid(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    size_t n = SequenceLength(text, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Counts the bytes that are not continuation bytes, one per code point.
size_t Utf8::CountCharacters(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

bool Utf8::IsValidNickname(std::string_view name, size_t maxCharacters) {
  if (name.empty()) return false;
  for (size_t i = 0; i < name.size();) {
    uint32_t cp = 0;
    size_t n = SequenceLength(name, i, cp);
    if (n == 0) return false;
    // C0, DEL and C1 (U+0080..U+009F): none of them prints, and some move a terminal's cursor.
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
    i += n;
  }
  // The limit is in characters, so 14 three-byte characters pass a limit of 14 with 42 bytes.
  return CountCharacters(name) <= maxCharacters;
}
