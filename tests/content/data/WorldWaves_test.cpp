// The wave lists of data/worlds.json, and the errors a bad list stops start-up with.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/data/WorldWaves.h"
#include "content/kit/DataFile.h"
#include "platform/engine/Template.h"
#include "shared/Worlds.h"

namespace {

// Stand-ins for the three enemy levels; only their identity matters here.
const Template kLevel1{"One", {}}, kLevel2{"Two", {}}, kLevel3{"Three", {}};
// Level n of a wave list stands at index n - 1, so 1 is kLevel1 and 3 is kLevel3.
const std::array<const Template*, 3> kEnemies{&kLevel1, &kLevel2, &kLevel3};
const Template kBoss{"Boss", {}};

// A rough measure of a wave: the health the player must shoot through.
int Weight(const Wave& w) { return w.enemyCount * w.health; }

TEST(WorldWavesTest, EveryWorldHasTenRisingWavesAStageChoiceAndAnEnd) {
  DataFile data = DataFile::Load("worlds.json");
  // Starting from 0, the first world only needs some weight at all.
  int previousTotal = 0;
  for (const WorldInfo& world : Worlds::kAll) {
    SCOPED_TRACE(world.id);
    std::vector<Wave> waves = WorldWaves::Read(data[world.id]).Waves(kEnemies, &kBoss);
    ASSERT_GE(waves.size(), 11u) << "ten waves and the end of the world";
    EXPECT_TRUE(waves.back().endOfGame);
    EXPECT_TRUE(std::any_of(waves.begin(), waves.end(), [](const Wave& x) { return x.chooseStage; }));
    int total = 0;
    // i + 1 < size() leaves out the closing entry, which sends no enemies, and unlike size() - 1
    // cannot wrap round on an empty list. With eleven entries it visits 0 to 9.
    for (size_t i = 0; i + 1 < waves.size(); ++i) {
      total += Weight(waves[i]);
      EXPECT_FALSE(waves[i].enemies.empty()) << "wave " << i + 1 << " has no enemies to send";
      // The first wave has none before it to compare with.
      if (i == 0) continue;
      // Equal weight is allowed: 4 enemies of 10 health may follow 2 of 20, both being 40.
      EXPECT_GE(Weight(waves[i]), Weight(waves[i - 1])) << "wave " << i + 1 << " is easier than the one before";
    }
    // Strictly more, unlike the waves within a world. The check relies on Worlds::kAll listing the
    // worlds from easiest to hardest.
    EXPECT_GT(total, previousTotal) << "a later world is harder than the one before it";
    previousTotal = total;
  }
}

TEST(WorldWavesTest, AWavesLevelsStandForTheWorldsEnemies) {
  DataFile file = DataFile::Parse("worlds.json", R"({"timeBetweenWaves": 3, "startOffOnWave": 2, "waves": [
      {"enemies": [3, 1, 3], "enemyCount": 4, "speed": 5, "enemySpeed": 3, "health": 10, "timeBetweenSpawns": 1,
       "shootRate": 5}, {"waveName": "End", "endOfGame": true}]})");
  WorldWaves world = WorldWaves::Read(file.root());
  EXPECT_EQ(world.startOffOnWave, 2);
  // No boss template is passed, as no entry of this list is a boss wave.
  std::vector<Wave> waves = world.Waves(kEnemies);
  ASSERT_EQ(waves.size(), 2u);
  // The order and the repeat are kept: [3, 1, 3] gives three entries with the third level twice,
  // not a set of two.
  EXPECT_EQ(waves[0].enemies, (std::vector<const Template*>{&kLevel3, &kLevel1, &kLevel3}));
  EXPECT_EQ(waves[0].enemyCount, 4);
  EXPECT_TRUE(waves[1].endOfGame);
  // The end entry may leave out its enemies and then gets an empty list.
  EXPECT_TRUE(waves[1].enemies.empty());
}

// One faulty wave list and the error it must cause. The key is relative to the world; the test
// puts the world's name in front.
struct BadList {
  const char* name;
  const char* json;
  const char* key;       // the key the error names
  const char* expected;  // part of what it says was expected
};

// Each list has a single fault. In StartBeyondTheList the one entry allows only a start at 1,
// since waves are counted from 1, and 3 is refused.
const BadList kBadLists[] = {
    {"LevelOutOfRange",
     R"({"timeBetweenWaves": 3, "waves": [{"enemies": [4], "enemyCount": 1, "speed": 5, "enemySpeed": 3,
        "health": 10, "timeBetweenSpawns": 1, "shootRate": 5}, {"endOfGame": true}]})",
     "waves[0].enemies[0]", "from 1 to 3"},
    {"NoEnd",
     R"({"timeBetweenWaves": 3, "waves": [{"enemies": [1], "enemyCount": 1, "speed": 5, "enemySpeed": 3,
        "health": 10, "timeBetweenSpawns": 1, "shootRate": 5}]})",
     "waves[0]", "end-of-world"},
    {"EndInTheMiddle", R"({"timeBetweenWaves": 3, "waves": [{"endOfGame": true}, {"endOfGame": true}]})", "waves[0]",
     "only the last entry"},
    {"HealthNotANumber",
     R"({"timeBetweenWaves": 3, "waves": [{"enemies": [1], "enemyCount": 1, "speed": 5, "enemySpeed": 3,
        "health": "strong", "timeBetweenSpawns": 1, "shootRate": 5}, {"endOfGame": true}]})",
     "waves[0].health", "whole number"},
    {"EnemiesMissing",
     R"({"timeBetweenWaves": 3, "waves": [{"enemies": [], "enemyCount": 2, "speed": 5, "enemySpeed": 3,
        "health": 10, "timeBetweenSpawns": 1, "shootRate": 5}, {"endOfGame": true}]})",
     "waves[0].enemies", "at least one enemy level"},
    {"StartBeyondTheList", R"({"startOffOnWave": 3, "timeBetweenWaves": 3, "waves": [{"endOfGame": true}]})",
     "startOffOnWave", "from 1 to 1"},
};

class BadListTest : public testing::TestWithParam<BadList> {};

TEST_P(BadListTest, NamesTheFileTheKeyAndWhatWasExpected) {
  const BadList& c = GetParam();
  // The list is put under a world's name, as in the shipped file, so the error has to carry the
  // full path, such as Atlantis.waves[0].enemies[0].
  DataFile file = DataFile::Parse("worlds.json", std::string(R"({"Atlantis": )") + c.json + "}");
  try {
    // The waves are never built: a bad list must be refused on reading, before any enemy template
    // is needed.
    WorldWaves::Read(file["Atlantis"]);
    FAIL() << "the list was accepted";
  } catch (const DataError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("worlds.json"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("Atlantis.") + c.key), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Lists, BadListTest, testing::ValuesIn(kBadLists),
                         [](const testing::TestParamInfo<BadList>& info) { return std::string(info.param.name); });

}  // namespace
