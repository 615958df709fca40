// The "reduce screen shake" level: the stored choice, read at each shake, unless the command
// line sets one for this run, which is never written back.
#include <string>

#include <gtest/gtest.h>

#include "app/SettingsSetup.h"
#include "platform/settings/Settings.h"
#include "platform/shake/ShakeStrength.h"

namespace {

class ShakeSettingTest : public testing::Test {
 protected:
  // A fresh store keeps levels from an earlier test out of this one.
  ShakeSettingTest() { Settings::UseInMemory(); }
  // The run's choice is process-wide and outlives the fixture, so it is reset here.
  ~ShakeSettingTest() override { UseShakeSetting(""); }
};

TEST_F(ShakeSettingTest, TheStoredLevelCountsAtEachShakeAndAnUnknownOneShakesFully) {
  UseShakeSetting("");
  struct Case {
    int stored;
    float scale;
  };
  EXPECT_FLOAT_EQ(ShakeStrength::Scale(), 1.0f) << "nothing stored: full";
  // 7 and -1 lie on either side of the valid levels 0 to 2.
  for (Case c : {Case{0, 0.0f}, Case{1, 0.5f}, Case{2, 1.0f}, Case{7, 1.0f}, Case{-1, 1.0f}}) {
    Settings::SetInt(ShakeStrength::kSettingKey, c.stored);
    EXPECT_FLOAT_EQ(ShakeStrength::Scale(), c.scale) << "stored " << c.stored;
  }
}

TEST_F(ShakeSettingTest, TheCommandLineWinsForThisRunWithoutTouchingTheStore) {
  Settings::SetInt(ShakeStrength::kSettingKey, 2);
  for (auto [word, scale] : {std::pair{"off", 0.0f}, std::pair{"half", 0.5f}, std::pair{"full", 1.0f}}) {
    // Makes store and command line disagree: with "off" the scale must be 0, not 0.5. "half"
    // agrees with 1, so the later 0 tests it.
    Settings::SetInt(ShakeStrength::kSettingKey, 1);
    UseShakeSetting(word);
    EXPECT_FLOAT_EQ(ShakeStrength::Scale(), scale) << word;
    Settings::SetInt(ShakeStrength::kSettingKey, 0);
    EXPECT_FLOAT_EQ(ShakeStrength::Scale(), scale) << word << ": a menu change does not undo the run's choice";
    // The fallback -5 cannot pass for the stored 0.
    EXPECT_EQ(Settings::GetInt(ShakeStrength::kSettingKey, -5), 0) << word;
  }
}

}  // namespace
