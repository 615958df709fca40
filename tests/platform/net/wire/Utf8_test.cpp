#include <gtest/gtest.h>

#include "shared/RoomCatalogue.h"
#include "platform/net/server/LatencyHistogram.h"
#include "platform/net/server/RateLimiter.h"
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

TEST(RateLimiter, RefusesWhenDryAndRefillsAtItsRate) {
  RateLimiter limiter(10.0, 5.0);
  limiter.Refill(0.0);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(limiter.Take());
  EXPECT_FALSE(limiter.Take());
  limiter.Refill(0.25);  // 2.5 tokens
  EXPECT_TRUE(limiter.Take());
  EXPECT_TRUE(limiter.Take());
  EXPECT_FALSE(limiter.Take());
  limiter.Refill(100.0);
  EXPECT_DOUBLE_EQ(limiter.tokens(), 5.0);
}

TEST(LatencyHistogram, PercentilesComeFromTheSamples) {
  LatencyHistogram h(1000);
  EXPECT_EQ(h.Percentile(0.5), 0.0);
  for (int i = 1; i <= 100; ++i) h.Add(i * 1e-6 - 0.5e-6);
  EXPECT_DOUBLE_EQ(h.Percentile(0.5), 50e-6);
  EXPECT_DOUBLE_EQ(h.Percentile(0.99), 99e-6);
  h.Add(1.0);  // beyond the limit
  EXPECT_DOUBLE_EQ(h.Percentile(1.0), 1000e-6);
}

TEST(RoomCatalogue, IsConsistentAndNamesTheSceneViews) {
  const MessageCatalogue& c = RoomCatalogue();
  EXPECT_EQ(c.Problems(), "");
  EXPECT_EQ(c.methods.size(), 14u);
  EXPECT_TRUE(c.IsSceneView(kAudioManagerView));
  EXPECT_TRUE(c.IsSceneView(kKillfeedView));
  EXPECT_EQ(c.methods[c.FindMethod("Message")].onlyView, kKillfeedView);
  MessageCatalogue changed = c;
  changed.methods[0].arguments[0].maxBytes = 33;
  EXPECT_NE(changed.Fingerprint(), c.Fingerprint());
}

}  // namespace
