#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

bool Found(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The disk audio driver's output: raw interleaved 16-bit stereo at 44.1 kHz.
std::vector<int16_t> ReadPcm(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<int16_t> pcm;
  int16_t sample;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) pcm.push_back(sample);
  return pcm;
}

int Peak(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = from; i < std::min(to, pcm.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(pcm[i])));
  return peak;
}

// A loopback UDP port nobody listens on just now. The game is pointed at it so that it
// neither hosts the embedded room server on the shared default port nor joins one that
// another test (or a player's copy of the game) runs there.
int UnusedUdpPort() {
  int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

struct Run {
  const char* name;
  bool withAssets;  // false: an empty asset folder, so every picture and sound is made in code
};

void PrintTo(const Run& run, std::ostream* out) { *out << run.name; }

// Starts the sandbox in a window on a virtual X server with audio going to a file, clicks the
// sky in the window's centre and then the SHAKE button, and looks at the last frame drawn
// and at the sound written.
class SandboxSmoke : public ::testing::TestWithParam<Run> {
 protected:
  void SetUp() override {
    for (const char* tool : {"xvfb-run", "xdotool", "timeout"}) {
      if (!Found(tool)) GTEST_SKIP() << tool << " is not installed: the windowed smoke test needs it";
    }
    // Tests run in parallel: start the search for a free display somewhere of our own, so two
    // virtual servers starting at once do not pick the same one.
    xvfb_ = "xvfb-run -a -n " + std::to_string(100 + ::getpid() % 800);
    if (std::system(("timeout 30 " + xvfb_ + " true >/dev/null 2>&1").c_str()) != 0)
      GTEST_SKIP() << "no X server starts here (xvfb-run failed), so the window cannot be tested";
    dir_ = fs::temp_directory_path() / ("skyfray_sandbox_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "data");
    fs::create_directories(dir_ / "no-assets");
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  // Runs the game to its end; returns its exit status and fills `output` with its log.
  int RunSandbox(std::string& output) {
    fs::path script = dir_ / "run.sh";
    {
      std::ofstream out(script);
      // The window is 1280 × 720, two thirds of the logical screen: (640, 360) is the sky in
      // the centre, (1022, 176) the SHAKE button at the top of the widget panel.
      out << "#!/bin/sh\n"
             "\"$@\" >\"$LOG\" 2>&1 &\n"
             "game=$!\n"
             "window=$(timeout 20 xdotool search --sync --onlyvisible --name '^skyfray$' | head -n 1)\n"
             "if [ -n \"$window\" ]; then\n"
             "  xdotool mousemove --window \"$window\" 640 360\n"
             "  sleep 0.2\n"
             "  xdotool click 1\n"
             "  sleep 0.2\n"
             "  xdotool mousemove --window \"$window\" 1022 176\n"
             "  sleep 0.2\n"
             "  xdotool click 1\n"
             "fi\n"
             "wait $game\n";
    }
    std::string game = "'" + std::string(SKYFRAY_BINARY_DIR) + "/skyfray' --scene sandbox --frames 360 --screenshot '" +
                       shot().string() + "' --data-dir '" + (dir_ / "data").string() + "' --server 127.0.0.1:" +
                       std::to_string(UnusedUdpPort());
    if (!GetParam().withAssets) game += " --assets '" + (dir_ / "no-assets").string() + "'";
    std::string command = "LOG='" + log().string() + "' SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + audio().string() +
                          "' timeout 120 " + xvfb_ + " -s '-screen 0 1280x720x24' sh '" + script.string() + "' " +
                          game;
    int status = std::system(command.c_str());
    output = ReadFile(log());
    return status;
  }

  fs::path shot() const { return dir_ / "shot.png"; }
  fs::path log() const { return dir_ / "game.log"; }
  fs::path audio() const { return dir_ / "audio.raw"; }

  fs::path dir_;
  std::string xvfb_;
};

TEST_P(SandboxSmoke, WindowShowsTheSceneTakesClicksAndSoundsThem) {
  std::string output;
  ASSERT_EQ(RunSandbox(output), 0) << output;

  // The click lands in the window's centre, which is the logical screen's centre; the
  // second one on the button, which tells of itself.
  EXPECT_NE(output.find("sandbox: click at (960, 540)\n"), std::string::npos) << output;
  EXPECT_NE(output.find("sandbox: button: shake"), std::string::npos) << output;

  // Nothing plays until the first click; each click plays a short sound.
  std::vector<int16_t> pcm = ReadPcm(audio());
  constexpr size_t kTenthOfASecond = 44100 / 10 * 2;
  ASSERT_GT(pcm.size(), 10 * kTenthOfASecond) << "the disk audio driver wrote less than a second\n" << output;
  EXPECT_LT(Peak(pcm, 0, kTenthOfASecond), 64) << "sound before any click";
  EXPECT_GT(Peak(pcm, kTenthOfASecond, pcm.size()), 2000) << "the clicks were not heard\n" << output;

  ASSERT_TRUE(fs::exists(shot())) << output;
  SDL_Surface* loaded = IMG_Load(shot().string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 1280);
  EXPECT_EQ(image->h, 720);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = static_cast<const uint8_t*>(image->pixels) + y * image->pitch + x * 4;
    return glm::ivec3(p[0], p[1], p[2]);
  };
  auto near = [](glm::ivec3 got, glm::vec3 want) {
    glm::ivec3 w(glm::round(want * 255.0f));
    return std::abs(got.r - w.r) < 12 && std::abs(got.g - w.g) < 12 && std::abs(got.b - w.b) < 12;
  };
  // Where the red and green squares overlap, green (sorting order 2) is on top of red (0);
  // where green and blue (1) overlap, green again.
  EXPECT_TRUE(near(pixel(180, 207), {0.25f, 0.8f, 0.35f}));
  EXPECT_TRUE(near(pixel(220, 247), {0.25f, 0.8f, 0.35f}));
  // The striped square shows only inside the round mask: a corner of the mask's bounds is sky.
  if (output.find("opengl renderer") != std::string::npos) {
    EXPECT_TRUE(near(pixel(140, 447), {0.45f, 0.68f, 0.92f})) << "the mask let the stripes out of its circle";
  }
  std::set<uint32_t> colours;
  for (int y = 0; y < image->h; y += 2) {
    const auto* row = static_cast<const uint8_t*>(image->pixels) + y * image->pitch;
    for (int x = 0; x < image->w; x += 2) {
      const uint8_t* p = row + x * 4;
      // Coarse buckets, so that smooth edges alone do not make a blank picture look busy.
      colours.insert((uint32_t(p[0] >> 4) << 8) | (uint32_t(p[1] >> 4) << 4) | uint32_t(p[2] >> 4));
    }
  }
  SDL_FreeSurface(image);
  EXPECT_GE(colours.size(), 12u) << "the screenshot looks blank";
}

INSTANTIATE_TEST_SUITE_P(Assets, SandboxSmoke,
                         ::testing::Values(Run{"BuiltAssets", true}, Run{"NoAssetFolder", false}),
                         [](const ::testing::TestParamInfo<Run>& info) { return std::string(info.param.name); });

}  // namespace
