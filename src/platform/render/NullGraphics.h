#pragma once

#include <string>
#include <vector>

#include "platform/render/Graphics.h"

// Draws nothing. Counts what was asked, keeps texture sizes (read from the PNG header) and
// measures text roughly, so headless runs, tests and benchmarks go through the same calls.
class NullGraphics : public Graphics {
 public:
  struct Counts {
    int sprites = 0;
    int polygons = 0;
    int rects = 0;
    int texts = 0;
    int clears = 0;
    int clipPushes = 0;
  };
  // One drawn sprite, kept only while `recording` is on (tests read the order of draws).
  struct SpriteCall {
    std::string name;
    glm::vec2 corners[4];
    glm::vec4 color;
    glm::vec4 uv;
    bool clipped = false;
    ScreenRect clip;
  };

  bool recording = false;
  Counts counts;
  std::vector<SpriteCall> spriteCalls;

  void ResetCounts();

  void DrawSprite(const Sprite& sprite, const glm::vec2 corners[4], glm::vec4 color, glm::vec4 uv) override;
  void FillPolygon(const glm::vec2* points, int count, glm::vec4 color) override;
  void FillRect(const ScreenRect& rect, glm::vec4 color) override;
  void DrawText(std::string_view utf8, const TextStyle& style, const ScreenRect& box, glm::vec4 color) override;
  glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;
  void PushClip(const ScreenRect& rect) override;
  void PopClip() override;
  void Clear(glm::vec4 color) override;

  std::shared_ptr<Texture> LoadTexture(std::string_view resourcePath) override;
  std::shared_ptr<Texture> CreateTexture(std::string name, int width, int height, const uint8_t* rgba) override;

 private:
  std::vector<ScreenRect> clips_;
};
