/*
 * Progress lives in Settings as integers and plain text lists, and these tests pin the exact
 * strings. They cover what a first run writes, what it leaves alone on later calls, and how list
 * entries are added, found and removed. Separators differ by list, so code that edits one must
 * keep to that list's form.
 */
#include <gtest/gtest.h>

#include "core/SavedProgress.h"
#include "platform/settings/Settings.h"

namespace {

class SavedProgressTest : public testing::Test {
 protected:
  // Keys left by an earlier test would make the first InitialiseFirstRun return false.
  SavedProgressTest() { Settings::UseInMemory(); }
};

TEST_F(SavedProgressTest, FirstRunWritesTheStartingValuesOnce) {
  EXPECT_TRUE(SavedProgress::InitialiseFirstRun());
  EXPECT_EQ(Settings::GetString("FirstPlayed"), "Ugh");
  EXPECT_EQ(Settings::GetString("PurchasedItems"), "AirplanePistol");
  EXPECT_EQ(Settings::GetString("Skin"), "Airplane");
  EXPECT_EQ(Settings::GetString("EquippedGun"), "Pistol");
  EXPECT_EQ(Settings::GetInt("Coins"), 500);

  Settings::SetInt("Coins", 20);
  EXPECT_FALSE(SavedProgress::InitialiseFirstRun());
  EXPECT_EQ(Settings::GetInt("Coins"), 20);

  Settings::DeleteAll();
  EXPECT_TRUE(SavedProgress::InitialiseFirstRun());
  EXPECT_EQ(Settings::GetInt("Coins"), 500);
}

TEST_F(SavedProgressTest, FirstRunKeepsAnExistingBalance) {
  Settings::SetInt("Coins", 1234);
  EXPECT_TRUE(SavedProgress::InitialiseFirstRun());
  EXPECT_EQ(Settings::GetInt("Coins"), 1234);
}

TEST_F(SavedProgressTest, ListEncodings) {
  SavedProgress::InitialiseFirstRun();
  SavedProgress::AppendPurchase("Minigun");
  EXPECT_EQ(Settings::GetString("PurchasedItems"), "AirplanePistol, Minigun");
  // A plain substring match: Pistol is found inside AirplanePistol, though no entry has exactly
  // that name.
  EXPECT_TRUE(SavedProgress::Contains("PurchasedItems", "Pistol"));

  SavedProgress::EquipPowerup("Radar");
  SavedProgress::EquipPowerup("Radar");
  // Powerups end each entry with the separator, while purchases and worlds put it in front, even
  // before the first world.
  EXPECT_EQ(Settings::GetString("EquippedPowerups"), "Radar, ");

  SavedProgress::AppendWorldOnce("UnlockedWorlds", "Central Park");
  SavedProgress::AppendWorldOnce("UnlockedWorlds", "FFA");
  SavedProgress::AppendWorldOnce("UnlockedWorlds", "Central Park");
  EXPECT_EQ(Settings::GetString("UnlockedWorlds"), ", Central Park, FFA");
  SavedProgress::AppendWorld("UnlockedWorlds", "FFA");
  EXPECT_EQ(Settings::GetString("UnlockedWorlds"), ", Central Park, FFA, FFA");
}

TEST_F(SavedProgressTest, UnequipRemovesOnlyWholeEntries) {
  struct Case { const char* stored; const char* item; const char* expected; };
  // Every matching entry goes along with its separator: the second row loses both copies of Radar
  // and keeps only Magnet.
  const Case cases[] = {
      {"Radar, ", "Radar", ""},
      {"Radar, Magnet, Radar, ", "Radar", "Magnet, "},
      {"SuperRadar, Radar, ", "Radar", "SuperRadar, "},  // a longer name ending with it stays
      {"SuperRadar, ", "Radar", "SuperRadar, "},
      {"Magnet, ", "Radar", "Magnet, "},
      {"", "Radar", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SavedProgress::RemoveEntries(c.stored, c.item), c.expected) << c.stored;
  }
  Settings::SetString("EquippedPowerups", "SuperRadar, Radar, ");
  SavedProgress::UnequipPowerup("Radar");
  EXPECT_EQ(Settings::GetString("EquippedPowerups"), "SuperRadar, ");
}

}  // namespace
