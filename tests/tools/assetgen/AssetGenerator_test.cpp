// Runs the generator itself: the same seed must give the same bytes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AssetFiles.h"

// POSIX leaves it to the program to declare this; RunGenerator passes it on when the child should
// inherit the test's environment.
extern char** environ;

namespace {

const std::string kGenerator = std::string(SKYFRAY_BINARY_DIR) + "/tools/skyfray-assetgen";

// A subset that passes through every kind of maker: a plane, a strip, a background, an effect
// sound, a voice line and a music loop.
const std::vector<std::string> kSubset = {"PlayerSprites/HornetThumbnail",   "Sprites/ExplosionSmall", "Sprites/BackgroundRussiaNear",
                                          "Sounds/PistolShot",      "Sounds/RadioIdle2",      "Music/AtlantisTheme"};

// Runs the generator; `env` replaces the environment when given, `errFile` receives its stderr.
int RunGenerator(std::vector<std::string> args, const std::vector<std::string>* env = nullptr, const std::string& errFile = "") {
  // The program name goes in as argv[0] before any pointers are taken, because inserting later
  // would move the strings they point into.
  args.insert(args.begin(), kGenerator);
  // posix_spawn wants mutable char pointers, so the strings are copied. The copy must stay alive
  // and unchanged until the spawn, since envp only points into it.
  std::vector<std::string> envCopy = env ? *env : std::vector<std::string>{};
  std::vector<char*> envp;
  for (std::string& e : envCopy) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  if (!errFile.empty()) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, kGenerator.c_str(), &actions, nullptr, argv.data(), env ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number instead of setting errno. A failed start gives -1, which
  // no exit code can equal.
  if (rc != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait before the child ends, so EINTR means wait again; any other
  // error gives up.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // A child killed by a signal has no exit code and also gives -1, so a crash is not mistaken for
  // success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Lists regular files by path relative to `dir`, so that two output folders can be compared
// directly. Sorting is needed because directory iteration has no specified order.
std::vector<std::string> Files(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir).string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Gives each test a fresh temporary folder in root_ and deletes it afterwards, so that runs cannot
// see each other's output.
class AssetGenerator : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyfray-assetgen-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer rather
    // than the string's constant pointer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    root_ = buf.data();
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code form does not throw on a filesystem error, so a failed clean-up does not fail
    // the test.
    std::filesystem::remove_all(root_, ec);
  }
  // Repeats --only once for each asset of the subset, and asks for two jobs so that the work is
  // split differently from the build's.
  std::vector<std::string> SubsetArgs(const std::string& out) const {
    std::vector<std::string> args = {"--out", out, "--jobs", "2"};
    for (const std::string& s : kSubset) {
      args.push_back("--only");
      args.push_back(s);
    }
    return args;
  }
  std::string root_;
};

}  // namespace

TEST_F(AssetGenerator, SameSeedGivesTheSameBytesAsTheBuild) {
  ASSERT_EQ(RunGenerator(SubsetArgs(root_ + "/a")), 0);
  ASSERT_EQ(RunGenerator(SubsetArgs(root_ + "/b")), 0);
  std::vector<std::string> a = Files(root_ + "/a"), b = Files(root_ + "/b");
  // One file per requested asset: this catches both a missing file and an extra one before the
  // contents are compared.
  ASSERT_EQ(a.size(), kSubset.size());
  ASSERT_EQ(a, b);
  for (const std::string& f : a) {
    std::vector<uint8_t> bytes = assetfiles::ReadAll(root_ + "/a/" + f);
    EXPECT_EQ(bytes, assetfiles::ReadAll(root_ + "/b/" + f)) << f;
    // The build ran with the default seed on all cores: thread count does not change a byte.
    EXPECT_EQ(bytes, assetfiles::ReadAll(std::string(SKYFRAY_BUILD_ASSET_DIR) + "/" + f)) << f;
  }
}

// The build used the default seed, so its copy of the same picture serves as the other side of the
// comparison.
TEST_F(AssetGenerator, AnotherSeedGivesOtherPictures) {
  std::vector<std::string> args = {"--out", root_ + "/s", "--seed", "99", "--only", "Sprites/BackgroundOverworldNear"};
  ASSERT_EQ(RunGenerator(args), 0);
  EXPECT_NE(assetfiles::ReadAll(root_ + "/s/Sprites/BackgroundOverworldNear.png"),
            assetfiles::ReadAll(std::string(SKYFRAY_BUILD_ASSET_DIR) + "/Sprites/BackgroundOverworldNear.png"));
}

TEST_F(AssetGenerator, RejectsBadArgumentsWithoutWritingAnything) {
  EXPECT_EQ(RunGenerator({"--out"}), 2);
  EXPECT_EQ(RunGenerator({"--bogus", "--out", root_ + "/x"}), 2);
  // The second call named a usable folder next to the bad option, so its absence shows that
  // arguments are checked before anything is created.
  EXPECT_FALSE(std::filesystem::exists(root_ + "/x"));
  // An --out that cannot be a folder fails instead of reporting success.
  std::string file = root_ + "/plain-file";
  { std::ofstream(file) << "x"; }
  EXPECT_NE(RunGenerator({"--out", file, "--only", "Sounds/UiClick"}), 0);
}

TEST_F(AssetGenerator, WithoutEspeakTheRadioStillSoundsLikeARadioAndSaysWhy) {
  // This replaces the whole environment, and its PATH names a folder that is never created, so a
  // search through PATH finds no speech program.
  std::vector<std::string> env = {"PATH=" + root_ + "/empty-path"};
  std::string err = root_ + "/stderr.txt";
  // Exit code 0 is expected: a missing speech program leads to a fallback sound and a message, not
  // to a failure.
  ASSERT_EQ(RunGenerator({"--out", root_ + "/r", "--only", "Sounds/RadioIdle1"}, &env, err), 0);
  std::vector<uint8_t> log = assetfiles::ReadAll(err);
  EXPECT_NE(std::string(log.begin(), log.end()).find("espeak-ng was not found"), std::string::npos);
  auto wav = assetfiles::ReadWav(root_ + "/r/Sounds/RadioIdle1.wav");
  ASSERT_TRUE(wav.has_value());
  EXPECT_GT(wav->Seconds(), 0.6);
  EXPECT_LT(wav->Seconds(), 6.0);
}
