// The bosses' data: each world's own pattern, brought in just before the world's end, and
// a recorded pattern written in the format the file is read in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/data/BossData.h"
#include "content/data/GameData.h"
#include "content/kit/DataFile.h"
#include "shared/Worlds.h"

namespace {

using Step = BossData::Step;

TEST(BossDataTest, EveryWorldBringsInItsOwnBossJustBeforeItsEnd) {
  GameData data = GameData::Load();
  std::vector<std::vector<Step>> seen;
  for (const WorldInfo& world : Worlds::kAll) {
    SCOPED_TRACE(world.id);
    const auto& entries = data.worlds[static_cast<size_t>(world.index)].entries;
    ASSERT_GE(entries.size(), 2u);
    EXPECT_TRUE(entries[entries.size() - 2].boss) << "the boss comes right before the end";
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.boss; }), 1);
    const std::vector<Step>& pattern = data.bosses.worlds[static_cast<size_t>(world.index)].pattern;
    auto lasers = std::count_if(pattern.begin(), pattern.end(), [](const Step& s) { return s.laser; });
    EXPECT_GT(lasers, 0);
    EXPECT_LT(lasers, static_cast<long>(pattern.size())) << "shots as well as beams";
    EXPECT_EQ(std::find(seen.begin(), seen.end(), pattern), seen.end()) << "a pattern of its own";
    seen.push_back(pattern);
  }
}

TEST(BossDataTest, ARecordedPatternIsWrittenAsTheFileReadsIt) {
  // Two ticks in one frame (A and S together) keep the same time.
  std::vector<Step> recorded = {{0.25f, false}, {1.5f, false}, {1.5f, true}, {12.75f, true}};
  DataFile file = DataFile::Parse("recorded.json", BossData::WritePattern(recorded));
  EXPECT_EQ(BossData::ReadPattern(file.root()), recorded);
}

}  // namespace
