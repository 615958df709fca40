/*
 * Checks the command-line parser from both sides with two parameterized suites: a table of
 * argument lists that must parse, each with its own check of the resulting options, and a table of
 * lists that must be refused with an exact message. A row's name serves both the printer and the
 * name generator that closes each table, so a row shows up as a test of its own. Two plain tests
 * follow, tying the world option to the shared world table and the help text to a list of option
 * spellings.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shared/Worlds.h"

namespace {

// The check is a function instead of an expected Options value, so a row compares just the fields
// it is about. The name becomes part of a test name: it must be unique in its table and hold no
// spaces or punctuation.
struct Accepted {
  const char* name;
  std::vector<std::string> args;
  std::function<void(const Options&)> check;
};
// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Accepted. Without it a failure would print the struct's raw bytes.
void PrintTo(const Accepted& a, std::ostream* os) { *os << a.name; }

class GoodCommandLine : public testing::TestWithParam<Accepted> {};

TEST_P(GoodCommandLine, IsAccepted) {
  OptionsResult result = ParseOptions(GetParam().args);
  // A fatal assertion, so that a row whose arguments were refused stops here and its check does
  // not run on the options of a failed parse.
  ASSERT_EQ(result.error, "");
  GetParam().check(result.options);
}

// The closing lambda supplies the last part of the test name, as in
// Options/GoodCommandLine.IsAccepted/HeadlessRun, which a filter can select alone.
INSTANTIATE_TEST_SUITE_P(
    Options, GoodCommandLine,
    testing::Values(
        Accepted{"Nothing",
                 {},
                 [](const Options& o) {
                   EXPECT_FALSE(o.headless);
                   EXPECT_FALSE(o.frames);
                   EXPECT_DOUBLE_EQ(o.frameTime, 1.0 / 60.0);
                   EXPECT_EQ(o.dataDir, "");
                   EXPECT_FALSE(o.seed);
                   EXPECT_FALSE(o.showHelp || o.showVersion);
                   EXPECT_FALSE(o.noAds);
                   EXPECT_DOUBLE_EQ(o.devLoseAfter, 0.0);  // a player's run is never lost for them
                   EXPECT_DOUBLE_EQ(o.devReviveAfter, 0.0);
                 }},
        Accepted{"NoAdsAndTheDevelopmentRun",
                 {"--no-ads", "--dev-lose-after", "4", "--dev-revive-after=2.5"},
                 [](const Options& o) {
                   // One value arrives as a separate argument and the other after an equals sign,
                   // so the two spellings can be mixed on one command line.
                   EXPECT_TRUE(o.noAds);
                   EXPECT_DOUBLE_EQ(o.devLoseAfter, 4.0);
                   EXPECT_DOUBLE_EQ(o.devReviveAfter, 2.5);
                 }},
        Accepted{"HeadlessRun",
                 {"--headless", "--frames", "600", "--data-dir", "/tmp/skyfray data"},
                 [](const Options& o) {
                   EXPECT_TRUE(o.headless);
                   EXPECT_EQ(o.frames, 600u);
                   // The blank survives because an element of the list is one whole argument,
                   // already split by the shell in a real run.
                   EXPECT_EQ(o.dataDir, "/tmp/skyfray data");
                 }},
        Accepted{"ValuesAfterEquals",
                 {"--frames=0", "--frame-time=0.02", "--data-dir=d=1"},
                 [](const Options& o) {
                   // Zero is a valid frame count, whereas --frame-time refuses 0.
                   EXPECT_EQ(o.frames, 0u);
                   EXPECT_DOUBLE_EQ(o.frameTime, 0.02);
                   EXPECT_EQ(o.dataDir, "d=1");  // only the first '=' splits
                 }},
        Accepted{"LastOneWins", {"--frames", "5", "--frames", "7"}, [](const Options& o) { EXPECT_EQ(o.frames, 7u); }},
        Accepted{"FrameTimeOfOne", {"--frame-time", "1"}, [](const Options& o) { EXPECT_DOUBLE_EQ(o.frameTime, 1.0); }},
        Accepted{"Everything",
                 {"--assets", "a", "--scene", "FFA", "--world", "Atlantis", "--gun", "Cannon", "--server",
                  "127.0.0.1:7777", "--seed", "4294967295", "--help", "--version"},
                 [](const Options& o) {
                   EXPECT_EQ(o.assetsDir, "a");
                   EXPECT_EQ(o.scene, "FFA");
                   EXPECT_EQ(o.world, "Atlantis");
                   EXPECT_EQ(o.gun, "Cannon");
                   EXPECT_EQ(o.server, "127.0.0.1:7777");
                   // 4294967295 is 2^32 - 1, the largest unsigned 32-bit value. The SeedTooBig row
                   // is one higher, so together they hold the limit from both sides.
                   EXPECT_EQ(o.seed, 4294967295u);
                   // Both requests come back as flags in a successful result, and neither discards
                   // the options given before it.
                   EXPECT_TRUE(o.showHelp && o.showVersion);
                 }},
        Accepted{"AutopilotHeadless", {"--autopilot", "--headless"}, [](const Options& o) { EXPECT_TRUE(o.autopilot); }},
        Accepted{"BadLink",
                 {"--net-lag", "80", "--net-jitter=150", "--net-loss", "5.5"},
                 [](const Options& o) {
                   // Values keep the unit they were typed in: 80 stays 80 milliseconds, not 0.08
                   // seconds, and 5.5 stays a percentage, not 0.055.
                   EXPECT_DOUBLE_EQ(o.netLagMs, 80.0);
                   EXPECT_DOUBLE_EQ(o.netJitterMs, 150.0);
                   EXPECT_DOUBLE_EQ(o.netLossPercent, 5.5);
                 }},
        Accepted{"DroppedLink", {"--net-cut", "3:4.5"},
                 [](const Options& o) {
                   // One argument carries two numbers split at the colon: 3:4.5 gives 3 and 4.5.
                   // Fractions are allowed.
                   EXPECT_DOUBLE_EQ(o.netCutAfter, 3.0);
                   EXPECT_DOUBLE_EQ(o.netCutSeconds, 4.5);
                 }},
        Accepted{"ShakeForOneRun", {"--shake", "half"}, [](const Options& o) { EXPECT_EQ(o.shake, "half"); }},
        Accepted{"ServerWithIpv6Host", {"--server", "[::1]:7777"}, [](const Options& o) { EXPECT_EQ(o.server, "[::1]:7777"); }},
        Accepted{"BotWithANameOfFourteenCharacters",
                 {"--headless", "--bot", "--name", "Ärger im Cafés", "--status-file", "s.json", "--bot-reload-points=8"},
                 [](const Options& o) {
                   // Accepted because --headless is present too; --bot alone is refused.
                   EXPECT_TRUE(o.bot);
                   // Fourteen characters but sixteen bytes in UTF-8, where Ä and é take two each.
                   // A limit that counted bytes would refuse this name.
                   EXPECT_EQ(o.name, "Ärger im Cafés");
                   EXPECT_EQ(o.statusFile, "s.json");
                   // The top of the accepted range; 9 is refused.
                   EXPECT_EQ(o.botReloadPoints, 8);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Messages echo the offending input, so rewording one in the parser needs the same change in its
// rows here.
struct Refused {
  const char* name;
  std::vector<std::string> args;
  std::string error;  // the whole message
};
void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

// A separate fixture, because a parameterized suite has a single parameter type.
class BadCommandLine : public testing::TestWithParam<Refused> {};

TEST_P(BadCommandLine, IsRefusedWithAMessage) {
  // Only the message is compared: what the options hold after a refusal is left open.
  EXPECT_EQ(ParseOptions(GetParam().args).error, GetParam().error);
}

// Several rows sit at or just past a limit, such as ports 0 and 65536. Names are matched exactly,
// so a different case is refused. FramesEatsNextOption shows that an option with a value takes the
// next argument whatever it looks like: --headless is then judged as a number. The nan rows matter
// because comparisons such as nan < 0 and nan > 100 are both false, so a range test written that
// way would let it through.
INSTANTIATE_TEST_SUITE_P(
    Options, BadCommandLine,
    testing::Values(
        Refused{"UnknownOption", {"--headless", "--fly"}, "unknown option '--fly' (see --help)"},
        Refused{"UnknownOptionWithValue", {"--fly=high"}, "unknown option '--fly=high' (see --help)"},
        Refused{"StrayWord", {"headless"}, "unknown option 'headless' (see --help)"},
        Refused{"SingleDash", {"-h"}, "unknown option '-h' (see --help)"},
        Refused{"MissingValue", {"--headless", "--frames"}, "--frames needs a value N"},
        Refused{"MissingFolder", {"--data-dir"}, "--data-dir needs a value DIR"},
        Refused{"EmptyFolder", {"--data-dir="}, "--data-dir needs a folder, got an empty value"},
        Refused{"FlagWithValue", {"--headless=yes"}, "--headless takes no value"},
        Refused{"FramesNotANumber", {"--frames", "many"}, "--frames needs a whole number, got 'many'"},
        Refused{"FramesNegative", {"--frames", "-1"}, "--frames needs a whole number, got '-1'"},
        Refused{"FramesTrailingText", {"--frames=60x"}, "--frames needs a whole number, got '60x'"},
        Refused{"FramesEatsNextOption", {"--frames", "--headless"}, "--frames needs a whole number, got '--headless'"},
        Refused{"FrameTimeZero", {"--frame-time", "0"}, "--frame-time needs seconds in (0, 1], got '0'"},
        Refused{"FrameTimeTooLong", {"--frame-time", "1.5"}, "--frame-time needs seconds in (0, 1], got '1.5'"},
        Refused{"FrameTimeNotANumber", {"--frame-time", "nan"}, "--frame-time needs seconds in (0, 1], got 'nan'"},
        Refused{"UnknownGun", {"--gun", "Laser"}, "--gun needs Pistol, Minigun or Cannon, got 'Laser'"},
        Refused{"BotWithAWindow", {"--bot"}, "--bot needs --headless"},
        Refused{"NameOfFifteenCharacters", {"--name", "Fifteen letters"}, "--name needs 1 to 14 characters, got 'Fifteen letters'"},
        Refused{"EmptyName", {"--name="}, "--name needs 1 to 14 characters, got ''"},
        Refused{"ReloadPointsPastTheTop", {"--bot-reload-points", "9"}, "--bot-reload-points needs 0 to 8, got '9'"},
        Refused{"GunInLowerCase", {"--gun", "pistol"}, "--gun needs Pistol, Minigun or Cannon, got 'pistol'"},
        Refused{"WorldInLowerCase", {"--world", "russia"},
                "--world needs one of Overworld, Atlantis, Overearth, Russia, got 'russia'"},
        Refused{"WorldByItsShownName", {"--world=Central Park"},
                "--world needs one of Overworld, Atlantis, Overearth, Russia, got 'Central Park'"},
        Refused{"EmptyWorld", {"--world="}, "--world needs one of Overworld, Atlantis, Overearth, Russia, got ''"},
        Refused{"EmptyScene", {"--scene", ""}, "--scene needs a scene name, got an empty value"},
        Refused{"UnknownShake", {"--shake", "Half"}, "--shake needs off, half or full, got 'Half'"},
        Refused{"ShakeAsANumber", {"--shake=1"}, "--shake needs off, half or full, got '1'"},
        Refused{"ServerWithoutPort", {"--server", "localhost"}, "--server needs HOST:PORT, got 'localhost'"},
        Refused{"ServerWithoutHost", {"--server", ":7777"}, "--server needs HOST:PORT, got ':7777'"},
        Refused{"ServerPortZero", {"--server", "localhost:0"}, "--server needs HOST:PORT, got 'localhost:0'"},
        Refused{"ServerPortTooBig", {"--server", "localhost:65536"}, "--server needs HOST:PORT, got 'localhost:65536'"},
        Refused{"NoAdsWithValue", {"--no-ads=1"}, "--no-ads takes no value"},
        Refused{"DevLoseAfterZero", {"--dev-lose-after", "0"}, "--dev-lose-after needs seconds in (0, 3600], got '0'"},
        Refused{"DevReviveAfterText", {"--dev-revive-after", "soon"},
                "--dev-revive-after needs seconds in (0, 3600], got 'soon'"},
        Refused{"AutopilotInAWindow", {"--autopilot", "--frames", "60"}, "--autopilot needs --headless"},
        Refused{"NetLagNegative", {"--net-lag", "-5"}, "--net-lag needs milliseconds in [0, 10000], got '-5'"},
        Refused{"NetJitterText", {"--net-jitter", "lots"}, "--net-jitter needs milliseconds in [0, 10000], got 'lots'"},
        Refused{"NetLossOverAll", {"--net-loss", "101"}, "--net-loss needs a percentage in [0, 100], got '101'"},
        Refused{"NetLossNan", {"--net-loss=nan"}, "--net-loss needs a percentage in [0, 100], got 'nan'"},
        Refused{"NetCutWithoutItsLength", {"--net-cut", "3"}, "--net-cut needs AFTER:SECONDS, each in [0, 600], got '3'"},
        Refused{"SeedTooBig", {"--seed", "4294967296"}, "--seed needs a whole number, got '4294967296'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks the shared table, so a world added there is covered without a change here.
TEST(WorldOption, TakesEveryWorldByItsIdentifier) {
  for (const WorldInfo& world : Worlds::kAll) {
    OptionsResult result = ParseOptions({"--world", std::string(world.id)});
    // Not fatal, so one refused world does not hide the results of those after it.
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.options.world, world.id);
  }
}

TEST(OptionsHelp, GivesEveryOptionALineOfItsOwn) {
  const std::string help = OptionsHelp();
  // Kept by hand, with placeholders spelled as in the help text; a new option is checked once it
  // is added here.
  for (const char* option : {"--help", "--version", "--headless", "--frames N", "--frame-time SECONDS",
                             "--data-dir DIR", "--assets DIR", "--scene NAME", "--world WORLD", "--gun GUN",
                             "--server HOST:PORT", "--seed N", "--shake off|half|full", "--no-ads",
                             "--dev-lose-after SECONDS", "--dev-revive-after SECONDS"}) {
    // The search for --seed N is for a line break, two spaces, the option and a blank, so a
    // mention inside another option's description does not count. The help needs some text before
    // its first option line, or that line would have no break to match.
    EXPECT_NE(help.find("\n  " + std::string(option) + " "), std::string::npos) << option << "\n" << help;
  }
}

}  // namespace
