/*
 * Checks the asset catalogue against itself and against the names built from it. Each listed path
 * must be unique, well formed and within its limits, and each skin and world must have the assets
 * whose names are put together from its own. Further tests pin down the order of grouped sounds
 * and the null result for paths that are not listed. Only the skin test needs saved settings,
 * which it keeps in memory.
 */
#include "content/kit/AssetCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/SavedProgress.h"
#include "platform/engine/Assets.h"
#include "platform/settings/Settings.h"

namespace {

// Cuts at the first slash only, so a deeper path such as "Sprites/a/b" yields "a/b", which
// PlainIdentifier then rejects for its slash. A path without a slash comes back whole.
std::string NameOf(const std::string& path) { return path.substr(path.find('/') + 1); }
std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// Compares plain character ranges, so the result does not depend on the locale. An empty name is
// refused.
bool PlainIdentifier(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

}  // namespace

TEST(AssetCatalog, EveryPathIsUniqueLoadableAndInItsFolder) {
  std::set<std::string> seen;
  // All three loops share `seen`, so a path repeated between lists is caught as well as one
  // repeated within a list.
  auto check = [&](const std::string& path, std::set<std::string> folders) {
    EXPECT_TRUE(seen.insert(path).second) << "listed twice: " << path;
    EXPECT_TRUE(folders.count(FolderOf(path))) << path;
    EXPECT_TRUE(PlainIdentifier(NameOf(path))) << path;
    EXPECT_TRUE(Assets::Resolve(path, ".png").has_value()) << path;
  };
  for (const auto& s : AssetCatalog::Sprites()) {
    check(s.path, {"PlayerSprites", "Sprites"});
    EXPECT_GT(s.width, 0) << s.path;
    EXPECT_GT(s.height, 0) << s.path;
    EXPECT_GE(s.frames, 1) << s.path;
    // The two borders together may fill the shorter side but not pass it: for 64 by 32 a border of
    // 16 passes, as 32 is below 33, and 17 fails.
    EXPECT_LT(2 * s.border, std::min(s.width, s.height) + 1) << s.path;
  }
  for (const auto& c : AssetCatalog::Sounds()) {
    check(c.path, {"Sounds"});
    EXPECT_LT(0, c.minSeconds) << c.path;
    EXPECT_LT(c.minSeconds, c.maxSeconds) << c.path;
  }
  for (const auto& c : AssetCatalog::Music()) {
    check(c.path, {"Music"});
    EXPECT_GE(c.minSeconds, 30) << c.path;
    EXPECT_LE(c.maxSeconds, 90) << c.path;
  }
}

TEST(AssetCatalog, EverySkinHasASpriteAndAThumbnailNamedAfterIt) {
  // The skin a new player flies is one of them.
  Settings::UseInMemory();
  // The first run writes the starting skin into the settings, so it must come after the switch to
  // memory and before the skin is read back.
  SavedProgress::InitialiseFirstRun();
  const std::vector<std::string>& skins = AssetCatalog::Skins();
  EXPECT_NE(std::find(skins.begin(), skins.end(), Settings::GetString(SavedProgress::kSkin)), skins.end());
  for (const std::string& skin : skins) {
    EXPECT_NE(AssetCatalog::FindSprite("PlayerSprites/" + skin), nullptr) << skin;
    EXPECT_NE(AssetCatalog::FindSprite("PlayerSprites/" + skin + std::string(AssetCatalog::kThumbnailSuffix)), nullptr) << skin;
  }
}

TEST(AssetCatalog, EveryWorldHasItsEnemiesBossSceneryAndMusic) {
  for (const std::string& world : AssetCatalog::Worlds()) {
    // The names follow from the world's own: "Russia" needs "Sprites/EnemyRussia1",
    // "Sprites/BossRussia" and "Music/RussiaTheme", so a new world must bring the whole set.
    for (const std::string& name : {"Enemy" + world + "1", "Enemy" + world + "2", "Enemy" + world + "3", "Boss" + world,
                                    "Bird" + world, "Background" + world + "Sky", "Background" + world + "Far",
                                    "Background" + world + "Near", "Cloud" + world + "1", "WorldCard" + world}) {
      EXPECT_NE(AssetCatalog::FindSprite("Sprites/" + name), nullptr) << name;
    }
    EXPECT_NE(AssetCatalog::FindClip("Music/" + world + "Theme"), nullptr) << world;
  }
  EXPECT_NE(AssetCatalog::FindClip("Music/MenuTheme"), nullptr);
}

TEST(AssetCatalog, SoundRecordsAreGroupsInOrder) {
  std::vector<std::string> streak = AssetCatalog::Group("StreakElim");
  ASSERT_EQ(streak.size(), 6u);
  // The group must come back in number order from 0, here StreakElim0 to StreakElim5, so that an
  // index into it picks the matching sound.
  for (size_t i = 0; i < streak.size(); ++i) EXPECT_EQ(streak[i], "Sounds/StreakElim" + std::to_string(i));
  for (const char* group : {"RadioEnemyDeath", "RadioWaveStart", "RadioPlayerDeath", "RadioIdle", "RadioStart", "RadioEnd"}) {
    EXPECT_GE(AssetCatalog::Group(group).size(), 2u) << group;
  }
  for (const std::string& path : AssetCatalog::Group("RadioIdle")) {
    EXPECT_FALSE(AssetCatalog::FindClip(path)->text.empty()) << path;
  }
  EXPECT_TRUE(AssetCatalog::Group("NoSuchGroup").empty());
  EXPECT_TRUE(AssetCatalog::Group("").empty());
}

TEST(AssetCatalog, FindsOnlyWhatItLists) {
  EXPECT_EQ(AssetCatalog::FindSprite("Sprites/Nope"), nullptr);
  EXPECT_EQ(AssetCatalog::FindClip("Sounds/Nope"), nullptr);
  // A path under Sprites must not be found among the clips, since each lookup covers its own kind.
  EXPECT_EQ(AssetCatalog::FindClip("Sprites/Coin"), nullptr);
  const auto* strip = AssetCatalog::FindSprite("Sprites/ExplosionLarge");
  ASSERT_NE(strip, nullptr);
  EXPECT_GT(strip->frames, 1);
  // The width is that of one frame, so 8 frames of 64 make a strip 512 wide.
  EXPECT_EQ(strip->stripWidth(), strip->width * strip->frames);
}
