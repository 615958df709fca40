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
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8::IsValidNickname(c.name, 14), c.valid) << c.name;
}

}  // namespace
