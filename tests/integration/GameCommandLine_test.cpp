// Runs the real game executable the way a player or a script does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/settings/SqliteSettingsStore.h"
#include "shared/Product.h"

// Each test gets its own temporary folder, starts the built game as a child process through
// Skyfray(), and checks the exit code, the captured output and, in some cases, the files left on
// disk. Skyfray() blocks until the child has ended, so results can be inspected as soon as it
// returns. The fixture's env_ is laid over the test process's own environment, so a test must
// change a variable there before the run that should see it. The tests expect 0 for a normal run,
// 2 for a refused option or scene, and 1 for a start that fails.
extern char** environ;

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int exitCode = -1;  // -1 when it did not exit by itself
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CommandLine : public testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp writes the final name over the X's, so it needs a mutable buffer. An unset or empty
    // TMPDIR falls back to /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/skyfray-cli-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // The game must never reach the real user's folders from a test.
    env_["HOME"] = (folder_ / "home").string();
    // Neither folder is created here, so its existence after a run shows that the game wrote
    // there.
    env_["XDG_DATA_HOME"] = (folder_ / "xdg").string();
  }
  void TearDown() override {
    // With an error_code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }

  // Runs build/skyfray with `args` and the test's environment; ends it if it takes too long.
  Outcome Skyfray(const std::vector<std::string>& args) {
    const std::string binary = std::string(SKYFRAY_BINARY_DIR) + "/skyfray";
    std::vector<std::string> argStrings{binary};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    // These pointers refer to the text inside argStrings, which must be complete before they are
    // taken and stay unchanged until the spawn. A null pointer ends the list.
    std::vector<char*> argv;
    for (auto& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::map<std::string, std::string> env;
    // A map lets an override replace an inherited variable instead of adding a second entry. The
    // split is at the first '=', so "A=b=c" becomes key A with value "b=c".
    for (char** e = environ; *e; ++e) {
      std::string entry(*e);
      auto eq = entry.find('=');
      if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [key, value] : env_) {
      if (value.empty())
        env.erase(key);
      else
        env[key] = value;
    }
    std::vector<std::string> envStrings;
    for (const auto& [key, value] : env) envStrings.push_back(key + "=" + value);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    // Output goes to files because a pipe nobody drains could fill up and block the child while
    // this loop only waits for its exit. O_TRUNC keeps an earlier run's output out of a later one
    // in the same test.
    const fs::path outPath = folder_ / "stdout.txt", errPath = folder_ / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Reading standard input gives end of file at once instead of waiting on a terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Outcome run;
    // posix_spawn returns the error number itself, so the message is made from rc and not from
    // errno.
    if (rc != 0) {
      ADD_FAILURE() << "cannot start " << binary << ": " << std::strerror(rc);
      return run;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // With WNOHANG, waitpid returns 0 while the child is still running; its pid or -1 ends the
    // loop.
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        // The killed child must still be reaped, or it would stay behind as a zombie.
        waitpid(pid, &status, 0);
        ADD_FAILURE() << "skyfray did not finish in time";
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Death by a signal, such as a crash, leaves exitCode at -1, which matches none of the codes
    // the tests expect.
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    run.out = ReadBytes(outPath);
    run.err = ReadBytes(errPath);
    return run;
  }

  fs::path folder_;
  std::map<std::string, std::string> env_;  // an empty value removes the variable
};

bool IsValidStore(const fs::path& folder) {
  if (!fs::is_regular_file(folder / "settings.db")) return false;
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(folder, Product::kStoreMark);
  // A store that opens only after something was moved aside does not count as valid.
  return opened.store && opened.movedTo.empty();
}

TEST_F(CommandLine, HelpListsEveryOption) {
  Outcome run = Skyfray({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--help", "--version", "--headless", "--frames", "--frame-time", "--data-dir",
                             "--assets", "--scene", "--world", "--gun", "--server", "--seed"}) {
    // The newline and two spaces demand an entry at the start of a line, and the trailing space
    // rules out a longer option with the same beginning.
    EXPECT_NE(run.out.find("\n  " + std::string(option) + " "), std::string::npos) << option << "\n" << run.out;
  }
  EXPECT_EQ(run.err, "");
}

TEST_F(CommandLine, VersionPrintsTheVersion) {
  Outcome run = Skyfray({"--version"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, std::string("skyfray ") + SKYFRAY_VERSION + "\n");
}

TEST_F(CommandLine, ABadCommandLineIsRefusedWithExitCode2) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // World names are case-sensitive: "russia" is refused although Russia is listed. The empty value
  // is tried both as "--world=" and as a separate argument after --scene.
  for (const Case& c : {Case{{"--fly"}, "skyfray: unknown option '--fly' (see --help)\n"},
                        Case{{"--headless", "--frames", "lots"}, "skyfray: --frames needs a whole number, got 'lots'\n"},
                        Case{{"--headless", "--frames"}, "skyfray: --frames needs a value N\n"},
                        Case{{"--headless", "--frames", "1", "--world", "russia"},
                             "skyfray: --world needs one of Overworld, Atlantis, Overearth, Russia, got 'russia'\n"},
                        Case{{"--headless", "--frames", "1", "--world="},
                             "skyfray: --world needs one of Overworld, Atlantis, Overearth, Russia, got ''\n"},
                        Case{{"--headless", "--frames", "1", "--scene", ""},
                             "skyfray: --scene needs a scene name, got an empty value\n"}}) {
    Outcome run = Skyfray(c.args);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_EQ(run.err, c.message);
    EXPECT_EQ(run.out, "");
  }
  // No case passes --data-dir, so a store would have been put under xdg.
  EXPECT_FALSE(fs::exists(folder_ / "xdg")) << "a refused command line must not open the store";
}

TEST_F(CommandLine, AnUnknownSceneIsRefusedWithTheNamesOfTheScenes) {
  Outcome run = Skyfray({"--headless", "--frames", "1", "--scene", "menu", "--data-dir", (folder_ / "data").string()});
  EXPECT_EQ(run.exitCode, 2);
  // rfind from position 0 matches only at the start, so this message must come first in stderr.
  EXPECT_EQ(run.err.rfind("skyfray: there is no scene named 'menu'; the scenes are ", 0), 0u) << run.err;
  for (const char* scene : {"Menu", "SuperDuperEpicGameSceneLikeDudetteRadical", "sandbox", "gallery"})
    EXPECT_NE(run.err.find(scene), std::string::npos) << scene << "\n" << run.err;
}

TEST_F(CommandLine, AWindowWithNoDisplayStopsTheGameWithAMessage) {
  // SDL_VIDEODRIVER goes too, since it could select a driver that needs no display.
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) env_[variable] = "";
  Outcome run = Skyfray({"--frames", "5", "--data-dir", (folder_ / "data").string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("skyfray: there is no display to open a window on: DISPLAY and WAYLAND_DISPLAY are not set "
                         "(run with --headless to play without a window)\n"),
            std::string::npos)
      << run.err;
}

TEST_F(CommandLine, AHeadlessRunPutsTheStoreInTheDataFolder) {
  // The space in the name checks that the path survives as one argument.
  const fs::path data = folder_ / "data folder";
  Outcome run = Skyfray({"--headless", "--frames", "600", "--data-dir", data.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsValidStore(data));
  EXPECT_FALSE(fs::exists(folder_ / "xdg"));
  EXPECT_FALSE(fs::exists(folder_ / "home"));
}

TEST_F(CommandLine, WithoutADataFolderTheStoreGoesToTheUsersDataFolder) {
  Outcome run = Skyfray({"--headless", "--frames", "1"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsValidStore(folder_ / "xdg" / "skyfray"));

  env_["XDG_DATA_HOME"] = "";  // unset
  run = Skyfray({"--headless", "--frames", "1"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The first run's store is under xdg, so it cannot satisfy this check.
  EXPECT_TRUE(IsValidStore(folder_ / "home" / ".local" / "share" / "skyfray"));
}

TEST_F(CommandLine, AGarbageStoreIsMovedAsideWithAMessage) {
  const fs::path data = folder_ / "data";
  fs::create_directories(data);
  const std::string garbage = "\x01\x02 this was never a settings store \xff\xfe";
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the game starts.
  std::ofstream(data / "settings.db", std::ios::binary) << garbage;

  Outcome run = Skyfray({"--headless", "--frames", "10", "--data-dir", data.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) moved.push_back(entry.path());
  // This has to be fatal, because moved[0] is read next.
  ASSERT_EQ(moved.size(), 1u) << run.err;
  // The old file must be kept byte for byte, while a new valid store takes its place.
  EXPECT_EQ(ReadBytes(moved[0]), garbage);
  EXPECT_NE(run.err.find("moved to '" + moved[0].string() + "'"), std::string::npos) << run.err;
  EXPECT_TRUE(IsValidStore(data));
}

TEST_F(CommandLine, AFolderThatCannotBeCreatedStopsTheGameWithAMessage) {
  // A regular file as the parent makes creating the folder fail even for root, which permission
  // bits would not.
  std::ofstream(folder_ / "a file") << "x";
  const fs::path data = folder_ / "a file" / "data";
  Outcome run = Skyfray({"--headless", "--frames", "1", "--data-dir", data.string()});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot create the settings folder '" + data.string() + "'"), std::string::npos) << run.err;
}

}  // namespace
