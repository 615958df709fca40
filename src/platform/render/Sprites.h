#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Graphics.h"

// Sprites by resource path ("Sprites/Tree"), loaded once from the
// asset folder's PNGs and shared; pictures made in code; frame strips cut into frames.
// Loads go through the installed renderer's graphics, or a null one when none is installed
// (headless tools), which still knows each picture's size.
class Sprites {
 public:
  // Null, with a warning naming the path, when the path is refused or there is no such file.
  static std::shared_ptr<Sprite> Load(std::string_view resourcePath, float pixelsPerUnit = 100.0f);
  // A horizontal strip of `frames` equal frames, named "<name>_0", "<name>_1", ...; empty when
  // the picture is missing or `frames` does not divide it.
  static std::vector<std::shared_ptr<Sprite>> LoadStrip(std::string_view resourcePath, int frames,
                                                        float pixelsPerUnit = 100.0f);
  static std::vector<std::shared_ptr<Sprite>> CutStrip(const Sprite& strip, int frames);
  // A picture made in code: RGBA bytes, row by row from the top. Not cached.
  static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height, const uint8_t* rgba,
                                            float pixelsPerUnit = 100.0f);
  // A whole texture as one sprite with its pivot in the middle.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);
  // A soft white dot, the picture particles use when given none.
  static std::shared_ptr<Sprite> SoftDot();

  static Graphics& graphics();
  // Switches the graphics that loads go through and forgets every cached sprite.
  static void SetGraphics(Graphics* graphics);
  static void ClearCache();
};
