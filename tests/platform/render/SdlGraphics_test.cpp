/*
 * Checks the SDL backend by drawing into a memory surface and reading the pixels back, then loads
 * sprites from PNG files in a temporary folder. A drawing test calls Open first, draws in logical
 * pixels with y up, and reads window pixels with y down. The loading tests point the global asset
 * root and the graphics used by Sprites at their own objects, and the fixture's destructor puts
 * the root back and detaches the graphics.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "platform/engine/Assets.h"
#include "platform/render/NullGraphics.h"
#include "platform/render/SdlGraphics.h"
#include "platform/render/Sprites.h"

namespace {

// SdlGraphics drawing into a memory surface through SDL's software renderer: no display needed.
class SdlGraphicsTest : public ::testing::Test {
 protected:
  // Creates graphics_, which is null until then, so a test calls this before it draws. RGBA32 lays
  // the bytes out as r, g, b, a on every machine, which Pixel relies on.
  void Open(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface_, nullptr);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr);
    graphics_ = std::make_unique<SdlGraphics>(renderer_);
    graphics_->BeginFrame();
  }
  // Tears down in the reverse order of Open: graphics_ uses the renderer, and the renderer draws
  // into the surface. The null checks cover an Open that stopped halfway.
  ~SdlGraphicsTest() override {
    graphics_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }

  // Takes window coordinates, y down. SDL queues draw commands, so without the flush the surface
  // could still hold the old picture. Rows are pitch bytes apart, which may be more than 4 *
  // width.
  SDL_Color Pixel(int x, int y) {
    graphics_->EndFrame();
    SDL_RenderFlush(renderer_);
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  static bool Is(SDL_Color c, uint8_t r, uint8_t g, uint8_t b) { return c.r == r && c.g == g && c.b == b; }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlGraphics> graphics_;
};

TEST_F(SdlGraphicsTest, LogicalPixelsLandInTheLetterboxWithYUp) {
  Open(480, 480);  // square: the 480 x 270 screen sits between bars 105 px high
  graphics_->Clear({0.0f, 0.0f, 1.0f, 1.0f});
  graphics_->FillRect({0.0f, 0.0f, 960.0f, 540.0f}, {1.0f, 0.0f, 0.0f, 1.0f});  // the lower-left quarter
  EXPECT_TRUE(Is(Pixel(10, 50), 0, 0, 0)) << "the bars stay black";
  // The scale is 480 / 1920 = 1/4, so the red quarter covers window x 0 to 240 and y 240 to 375.
  // The next two points lie above it and to its right, inside the blue screen.
  EXPECT_TRUE(Is(Pixel(10, 370), 255, 0, 0));
  EXPECT_TRUE(Is(Pixel(10, 120), 0, 0, 255));
  EXPECT_TRUE(Is(Pixel(400, 370), 0, 0, 255));
}

TEST_F(SdlGraphicsTest, SpritesClipsAndTexturesFromPixels) {
  Open(480, 270);  // a quarter of the logical size
  std::vector<uint8_t> green(4 * 4 * 4);
  for (size_t i = 0; i < green.size(); i += 4) {
    green[i] = 0;
    green[i + 1] = 255;
    green[i + 2] = 0;
    green[i + 3] = 255;
  }
  auto sprite = Sprites::FromTexture(graphics_->CreateTexture("Green", 4, 4, green.data()));
  ASSERT_TRUE(sprite);
  const glm::vec2 corners[4] = {{400, 400}, {800, 400}, {800, 800}, {400, 800}};
  // Cuts the sprite, which spans x 400 to 800, in half.
  graphics_->PushClip({0.0f, 0.0f, 600.0f, 1080.0f});
  graphics_->DrawSprite(*sprite, corners, glm::vec4(1.0f), glm::vec4(0, 0, 1, 1));
  graphics_->PopClip();
  // Logical (500, 600) is window (125, 120); (700, 600) is past the clip at x 600.
  EXPECT_TRUE(Is(Pixel(125, 120), 0, 255, 0));
  EXPECT_TRUE(Is(Pixel(175, 120), 0, 0, 0));
  // Window row 60 is logical y 1080 - 60 * 4 = 840, above the sprite's top edge at 800.
  EXPECT_TRUE(Is(Pixel(125, 60), 0, 0, 0));
}

TEST_F(SdlGraphicsTest, TextIsDrawnInItsBoxAndCached) {
  Open(480, 270);
  TextStyle style;
  style.size = 80.0f;
  style.align = TextAlign::MiddleLeft;
  ScreenRect box{0.0f, 0.0f, 1920.0f, 200.0f};
  graphics_->DrawText("Skyfray", style, box, {1.0f, 1.0f, 1.0f, 1.0f});
  graphics_->DrawText("Skyfray", style, box, {1.0f, 1.0f, 1.0f, 1.0f});
  // The same text in the same style, drawn twice, must share one cache entry.
  EXPECT_EQ(graphics_->cachedTexts(), 1u);
  graphics_->EndFrame();
  SDL_RenderFlush(renderer_);
  int lit = 0, litOutside = 0;
  for (int y = 0; y < 270; ++y) {
    for (int x = 0; x < 480; ++x) {
      const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
      // Counts pixels brighter than half, so faint antialiased edges do not matter.
      bool on = p[0] > 128;
      // The box is the lowest 200 logical pixels: window rows 220 to 270.
      (y >= 220 ? lit : litOutside) += on ? 1 : 0;
    }
  }
  EXPECT_GT(lit, 50);
  EXPECT_EQ(litOutside, 0);

  glm::vec2 short_ = graphics_->MeasureText("Sky", style);
  glm::vec2 long_ = graphics_->MeasureText("Skyfray skyfray", style);
  EXPECT_GT(short_.x, 0.0f);
  // 15 characters against 3; asking for three times the width leaves room for narrow letters and
  // the space.
  EXPECT_GT(long_.x, short_.x * 3.0f);
  // About 93.6 in logical pixels; measured in window pixels it would be a quarter of that.
  EXPECT_NEAR(long_.y, 80.0f * 1.17f, 10.0f);
}

// Pictures in a temporary asset folder, loaded through both backends.
class SpriteLoading : public ::testing::Test {
 protected:
  SpriteLoading() {
    previousRoot_ = Assets::root();
    // The process id keeps test processes running side by side out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("skyfray_sprites_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "Sprites");
    std::filesystem::create_directories(dir_ / "PlayerSprites");
    WritePng(dir_ / "Sprites" / "Strip.png", 64, 16);
    WritePng(dir_ / "PlayerSprites" / "Hornet.png", 30, 20);
    Assets::SetRoot(dir_.string());
    Sprites::SetGraphics(&graphics_);
  }
  ~SpriteLoading() override {
    // graphics_ dies with the fixture, so Sprites must let go of it here.
    Sprites::SetGraphics(nullptr);
    Assets::SetRoot(previousRoot_);
    std::filesystem::remove_all(dir_);
  }
  static void WritePng(const std::filesystem::path& path, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
  }

  NullGraphics graphics_;
  std::filesystem::path dir_;
  std::string previousRoot_;
};

TEST_F(SpriteLoading, LoadsOnceByPathWithTheAssetNameAndSize) {
  auto hornet = Sprites::Load("PlayerSprites/Hornet");
  ASSERT_TRUE(hornet);
  EXPECT_EQ(hornet->name, "Hornet");
  EXPECT_EQ(hornet->rect, glm::vec4(0, 0, 30, 20));
  // Compares pointers: the second load hands back the same sprite object.
  EXPECT_EQ(Sprites::Load("PlayerSprites/Hornet"), hornet);
  // The path with ".." would lead to Strip.png, which exists, so its refusal comes from the form
  // of the path and not from a missing file.
  for (const char* refused : {"PlayerSprites/Missing", "PlayerSprites/../Sprites/Strip", "Elsewhere/Hornet",
                              "PlayerSprites/", "Hornet"}) {
    EXPECT_FALSE(Sprites::Load(refused)) << refused;
  }
}

TEST_F(SpriteLoading, CutsAHorizontalStripIntoFrames) {
  auto frames = Sprites::LoadStrip("Sprites/Strip", 4);
  ASSERT_EQ(frames.size(), 4u);
  EXPECT_EQ(frames[2]->name, "Strip_2");
  // 64 / 4 = 16 pixels per frame, so frame 2 begins at x = 32.
  EXPECT_EQ(frames[2]->rect, glm::vec4(32, 0, 16, 16));
  EXPECT_EQ(frames[2]->texture, frames[0]->texture);
  EXPECT_TRUE(Sprites::LoadStrip("Sprites/Strip", 5).empty()) << "64 pixels do not split into 5";
  EXPECT_TRUE(Sprites::LoadStrip("Sprites/Strip", 0).empty());
}

TEST_F(SpriteLoading, SdlBackendLoadsThePng) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  {
    // The inner block ends the texture and the backend while the SDL renderer is still alive,
    // because destroying a renderer also frees its textures.
    SdlGraphics sdl(renderer);
    auto texture = sdl.LoadTexture("PlayerSprites/Hornet");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 30);
    EXPECT_EQ(texture->height, 20);
    EXPECT_NE(texture->native, nullptr);
    EXPECT_FALSE(sdl.LoadTexture("PlayerSprites/Nothing"));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
}

}  // namespace
