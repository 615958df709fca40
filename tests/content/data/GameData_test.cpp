// The data files as the game reads them at start-up, and the errors a corrupted one stops it with.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "content/data/GameData.h"
#include "content/kit/DataFile.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn below so that the
// child gets this process's environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, and the empty second iterator marks the end of the
// stream. A file that cannot be opened gives an empty string, which the JSON parser then refuses.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The five files GameData::Read takes; the last test copies the same five beside the program.
const char* const kFiles[] = {"game.json", "guns.json", "enemies.json", "worlds.json", "shop.json"};

// The shipped files, with one value replaced.
GameData ReadWith(const std::string& file, const std::string& pointer, const std::string& value) {
  std::map<std::string, DataFile> files;
  for (const char* name : kFiles) {
    nlohmann::json doc = nlohmann::json::parse(ReadText(fs::path(DataFile::directory()) / name));
    // The value is itself JSON, so a text brings its own quotes: "fast" with them is a string, 2
    // without them a number. Through operator[] a pointer to a key that is not there adds it,
    // which is how a boss wave gets an enemySpeed.
    if (name == file) doc[nlohmann::json::json_pointer(pointer)] = nlohmann::json::parse(value);
    // Going back to text and through DataFile::Parse gives the edited file the same reading as the
    // others, under the name the error messages are expected to start with.
    files.emplace(name, DataFile::Parse(std::string("data/") + name, doc.dump()));
  }
  return GameData::Read(files.at("game.json"), files.at("guns.json"), files.at("enemies.json"), files.at("worlds.json"),
                        files.at("shop.json"));
}

TEST(GameDataTest, TheShippedFilesLoad) {
  GameData data = GameData::Load();
  EXPECT_EQ(data.guns[2].name, "Cannon");
  // back() needs a world with at least one entry; the last one must be the end of the world.
  for (const WorldWaves& world : data.worlds) EXPECT_TRUE(world.entries.back().wave.endOfGame);
}

// One replaced value and the error it must cause. The place is written twice, as a JSON pointer
// for the edit and as the key in the message: /levels/0/worth and levels[0].worth.
struct Corruption {
  // Must be one of kFiles. With any other name nothing would be replaced and the row would fail as
  // accepted.
  const char* file;
  const char* pointer;
  const char* value;
  const char* key;       // as the message names it
  const char* expected;  // part of what it says was expected
};

// Each a value that once went through: a text for a number, infinity into the physics,
// a billion objects, an int that wraps, a pair with one number, a typo in an asset name.
const Corruption kCorruptions[] = {
    {"game.json", "/game/speed", R"("fast")", "game.speed", "a number from 0 to 100"},
    {"game.json", "/game/world", R"("Mars")", "game.world", "Overworld, Atlantis, Overearth, Russia"},
    {"game.json", "/game/maxUpgrades", "2147483648", "game.maxUpgrades", "a whole number from 0 to 1000"},
    {"game.json", "/pickups/powerups/timeBetweenSpawns", "0", "pickups.powerups.timeBetweenSpawns", "from 1 to 3600"},
    // Under 3 the master's waits could be zero, a pickup a frame, into the server's rate limit.
    {"game.json", "/online/pickups/timeBetweenSpawns", "2", "online.pickups.timeBetweenSpawns", "from 3 to 3600"},
    {"game.json", "/online/pickups/spawnPoints/0", "[30, 0]", "online.pickups.spawnPoints[0]", "a point inside the arena"},
    {"game.json", "/pickups/powerups/nitro/delay", R"("long")", "pickups.powerups.nitro.delay", "a number from 0 to 60"},
    {"game.json", "/pickups/parachuter/collider", "[2.5, 1.3]", "pickups.parachuter.collider", "a width under"},
    {"game.json", "/airplane/collider", "[0.7]", "airplane.collider", "two numbers (width and height)"},
    {"game.json", "/airplane/scale", "1e300", "airplane.scale", "a number from 0.05 to 10"},
    {"game.json", "/audio/poolSize", "1000000000", "audio.poolSize", "from 1 to 256"},
    {"game.json", "/scenery/clouds/count", "1000000000", "scenery.clouds.count", "from 0 to 64"},
    {"game.json", "/themes/Russia/volume", "-1", "themes.Russia.volume", "from 0 to 1"},
    {"game.json", "/airplane/healthGain/clips/0", R"("PickupHealht")", "airplane.healthGain.clips[0]", "a sound"},
    {"game.json", "/gameOver/secondsToPress", "0", "gameOver.secondsToPress", "from 1 to 60"},
    {"game.json", "/gameOver/textLerpSpeed", "0", "gameOver.textLerpSpeed", "from 0.001 to 1"},
    {"guns.json", "/pistol/bulletSize", "[0.4]", "pistol.bulletSize", "two numbers"},
    {"guns.json", "/minigun/shootRate", "0", "minigun.shootRate", "from 0.01 to 10"},
    {"guns.json", "/cannon/flash/frames", "3", "cannon.flash.frames", "4, the frames of Sprites/MuzzleFlashCannon"},
    {"guns.json", "/minigun/name", R"("Gatling")", "minigun.name", "\"Minigun\""},
    {"enemies.json", "/bullet/radius", "1e300", "bullet.radius", "from 0.01 to 5"},
    {"enemies.json", "/levels/0/worth", "1000000000", "levels[0].worth", "from 0 to 10000"},
    {"enemies.json", "/levels/1/size", "[1.8]", "levels[1].size", "two numbers"},
    {"enemies.json", "/hitEffect/count", "1000000000", "hitEffect.count", "from 1 to 256"},
    {"enemies.json", "/worlds/Atlantis/bulletTint", R"("blue")", "worlds.Atlantis.bulletTint", "a colour"},
    {"worlds.json", "/Atlantis/waves/0/health", "2147483648", "Atlantis.waves[0].health", "from 1 to 1000000"},
    {"worlds.json", "/Overearth/waves/2/enemyCount", "1000000000", "Overearth.waves[2].enemyCount", "from 0 to 1000"},
    {"worlds.json", "/Russia/timeBetweenWaves", "1e300", "Russia.timeBetweenWaves", "from 0 to 600"},
    {"enemies.json", "/bosses/worlds/Russia/pattern/1/t", "0.1", "bosses.worlds.Russia.pattern[1].t",
     "no earlier than the tick before"},
    {"enemies.json", "/bosses/worlds/Atlantis/pattern/0/fire", R"("beam")", "bosses.worlds.Atlantis.pattern[0].fire",
     "\"shot\" or \"laser\""},
    {"enemies.json", "/bosses/worlds/Overworld/pattern", "[]", "bosses.worlds.Overworld.pattern", "at least one tick"},
    {"enemies.json", "/bosses/laser/warmUp", "3", "bosses.laser.warmUp", "from 0 to 2.5"},
    {"worlds.json", "/Overworld/waves/11/enemySpeed", "3", "Overworld.waves[11].enemySpeed", "no such key in a boss wave"},
};

class CorruptionTest : public testing::TestWithParam<Corruption> {};

TEST_P(CorruptionTest, IsRefusedNamingTheFileTheKeyAndWhatWasExpected) {
  const Corruption& c = GetParam();
  try {
    // The result is dropped, since reading alone has to throw. Only a DataError is caught, so any
    // other exception fails the test.
    ReadWith(c.file, c.pointer, c.value);
    FAIL() << "the corrupted file was accepted";
  } catch (const DataError& e) {
    std::string message = e.what();
    // rfind with position 0 can match only at the start, so this is a prefix test. For the enemy's
    // worth the message must begin "data/enemies.json: levels[0].worth: expected ".
    EXPECT_EQ(message.rfind(std::string("data/") + c.file + ": " + c.key + ": expected ", 0), 0u) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptionTest, testing::ValuesIn(kCorruptions),
                         [](const testing::TestParamInfo<Corruption>& info) {
                           // GoogleTest wants names of letters, digits and underscores, each used
                           // once. enemies.json with /levels/0/worth becomes
                           // enemies_json_levels_0_worth, so two rows for the same place in the
                           // same file would clash.
                           std::string name = std::string(info.param.file) + info.param.pointer;
                           for (char& ch : name) {
                             // isalnum is undefined for a negative char, hence the cast.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// Rescues give points in pairs and the six statistics take 48: an odd budget, or one the
// shop cannot take, would leave points no button accepts.
TEST(GameDataTest, UpgradeBudgetsAreEvenAndSpendable) {
  struct Budget {
    const char* pointer;
    const char* value;
    const char* expected;
  };
  // 47 is below the limit but odd, and 50 is even but above it, so each row breaks one rule only.
  // All three lie within the 0 to 1000 that the general range check lets through.
  const Budget refused[] = {
      {"/game/maxUpgrades", "47", "game.maxUpgrades: expected an even whole number"},
      {"/game/maxUpgrades", "50", "game.maxUpgrades: expected at most 48"},
      {"/game/upgradesLeft", "3", "game.upgradesLeft: expected an even whole number"},
  };
  for (const Budget& b : refused) {
    SCOPED_TRACE(b.pointer + std::string(" = ") + b.value);
    try {
      ReadWith("game.json", b.pointer, b.value);
      // Unlike FAIL, this does not leave the test, so the remaining budgets are still tried.
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(b.expected), std::string::npos) << e.what();
    }
  }
}

// The game program beside a data/ folder of its own reads that folder, as an installed game
// does: with a corrupt game.json there it must stop before its first frame and before it
// writes the store.
TEST(GameDataTest, ACorruptGameFileStopsTheProgramAtStartWithExitCode2) {
  const fs::path program = fs::path(SKYFRAY_BINARY_DIR) / "skyfray";
  ASSERT_TRUE(fs::exists(program)) << "build the game first";
  // The process id keeps test runs going on at the same time out of each other's folders. Ids are
  // reused, so a folder left by an earlier run is removed first.
  fs::path folder = fs::path(SKYFRAY_BINARY_DIR) / "tests" / ("corrupt-data-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "data");
  fs::create_directories(folder / "store");
  std::error_code linked;
  // A hard link saves copying the program but works only within one file system. The error_code
  // form reports a failure instead of throwing, and the copy takes over.
  fs::create_hard_link(program, folder / "skyfray", linked);
  if (linked) fs::copy_file(program, folder / "skyfray");
  for (const char* name : kFiles) fs::copy_file(fs::path(SKYFRAY_SOURCE_DATA_DIR) / name, folder / "data" / name);
  nlohmann::json game = nlohmann::json::parse(ReadText(folder / "data" / "game.json"));
  game["game"]["speed"] = "fast";
  // The stream is a temporary and closes at the end of this statement, so the whole file is on
  // disk before the program starts.
  std::ofstream(folder / "data" / "game.json") << game.dump(2);

  std::string binary = (folder / "skyfray").string(), store = (folder / "store").string();
  std::vector<std::string> args = {binary, "--headless", "--frames", "1", "--data-dir", store};
  std::vector<char*> argv;
  // argv points into the strings of args, which must stay unchanged until the spawn has returned.
  // The closing null is how the child finds the end of its arguments.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const fs::path errPath = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  // Standard output is thrown away and standard error goes to a file, where it can be compared
  // once the child has ended.
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, 0 meaning success. Without that check waitpid
  // would be given a pid that was never filled in.
  int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0);
  int status = 0;
  // Waits for the child to end, so its error text is complete when it is read below.
  waitpid(pid, &status, 0);

  // An exit code exists only if the program ended by itself. After a crash by signal WEXITSTATUS
  // would mean nothing, so the test stops here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // The whole text is compared, so any further line on standard error fails too.
  EXPECT_EQ(ReadText(errPath),
            "skyfray: data/game.json: game.speed: expected a number from 0 to 100, got \"fast\"\n");
  EXPECT_TRUE(fs::is_empty(folder / "store")) << "the store was touched";
  fs::remove_all(folder);
}

}  // namespace
