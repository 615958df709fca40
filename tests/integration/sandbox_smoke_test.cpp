#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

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

// Starts the sandbox in a window on a virtual X server, clicks the window's centre, and
// looks at the last frame the game wrote.
class SandboxSmoke : public ::testing::Test {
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
  }
  void TearDown() override {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  fs::path dir_;
  std::string xvfb_;
};

TEST_F(SandboxSmoke, WindowShowsTheSceneAndTakesAClick) {
  fs::path script = dir_ / "run.sh";
  fs::path shot = dir_ / "shot.png";
  fs::path log = dir_ / "game.log";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\n"
           "\"$1\" --scene sandbox --frames 120 --screenshot \"$2\" --data-dir \"$3\" >\"$4\" 2>&1 &\n"
           "game=$!\n"
           "window=$(timeout 20 xdotool search --sync --onlyvisible --name '^skyfray$' | head -n 1)\n"
           "if [ -n \"$window\" ]; then\n"
           "  xdotool mousemove --window \"$window\" 640 360\n"
           "  sleep 0.2\n"
           "  xdotool click 1\n"
           "fi\n"
           "wait $game\n";
  }
  std::string command = "timeout 120 " + xvfb_ + " -s '-screen 0 1280x720x24' sh '" + script.string() + "' '" +
                        std::string(SKYFRAY_BINARY_DIR) + "/skyfray' '" + shot.string() + "' '" +
                        (dir_ / "data").string() + "' '" + log.string() + "'";
  int status = std::system(command.c_str());
  std::string output = ReadFile(log);
  ASSERT_EQ(status, 0) << output;

  // The click lands in the window's centre, which is the logical screen's centre.
  EXPECT_NE(output.find("sandbox: click at (960, 540)"), std::string::npos) << output;

  ASSERT_TRUE(fs::exists(shot)) << output;
  SDL_Surface* loaded = IMG_Load(shot.string().c_str());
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

}  // namespace
