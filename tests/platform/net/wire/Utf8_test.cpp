#include <gtest/gtest.h>

#include "platform/net/wire/Utf8.h"

namespace {

TEST(Utf8, NicknamesAreOneToFourteenCharactersOfPlainText) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {
      {"A", true},
      {"fourteen chars", true},
      {"ÄÖÜäöüßÄÖÜäöü", true},  // 13 characters, 26 bytes
      {"", false},
      {"fifteen chars!!", false},
      {"line\nbreak", false},
      {"\xC3\x28", false},          // broken sequence
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"tab\there", false},
      {"del\x7F", false},
      {"c1\xC2\x80", false},      // U+0080, the first C1 control
      {"c1\xC2\x9B[2J", false},   // U+009B, the terminal's control sequence introducer
      {"nbsp\xC2\xA0ok", true},   // U+00A0, the first printable character after them
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::IsValidNickname(c.name, 14), c.valid) << c.name;
}

}  // namespace
