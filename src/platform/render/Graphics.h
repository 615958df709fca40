#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

// A picture loaded once and shared by the sprites cut from it. The backend owns what
// `native` points at; the null backend leaves it empty but keeps the size.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  void* native = nullptr;
};

// A rectangle of a texture with a pivot and a scale. Sprites carry their asset names.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  glm::vec4 rect{0.0f};               // x, y, width, height in texture pixels (y down)
  glm::vec2 pivot{0.5f, 0.5f};        // 0..1 of the rect, from the bottom left
  float pixelsPerUnit = 100.0f;
  glm::vec4 border{0.0f};             // 9-slice borders in pixels: left, bottom, right, top

  glm::vec2 sizeInUnits() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
};

enum class TextAlign : uint8_t { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                                 LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
  float size = 36.0f;  // pixels on the logical screen
  bool bold = false;
  TextAlign align = TextAlign::MiddleCenter;
  bool wrap = true;
};

// A rectangle on the logical screen: origin bottom left, y up, in pixels.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// What drawing components ask of the backend. Every position is in logical-screen pixels
// (origin bottom left, y up); components convert from the world through their camera.
class Graphics {
 public:
  virtual ~Graphics() = default;

  // A sprite's rect (or the part `uv` of it, 0..1) stretched over four corners given
  // counter-clockwise from the bottom left.
  virtual void DrawSprite(const Sprite& sprite, const glm::vec2 corners[4], glm::vec4 color,
                          glm::vec4 uv = glm::vec4(0, 0, 1, 1)) = 0;
  // A solid convex polygon (triangle fan from the first point).
  virtual void FillPolygon(const glm::vec2* points, int count, glm::vec4 color) = 0;
  virtual void FillRect(const ScreenRect& rect, glm::vec4 color) = 0;
  // Text laid out inside `box`.
  virtual void DrawText(std::string_view utf8, const TextStyle& style, const ScreenRect& box, glm::vec4 color) = 0;
  // Width and height of one line of text.
  virtual glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;
  // Drawing is limited to the intersection of the pushed rectangles.
  virtual void PushClip(const ScreenRect& rect) = 0;
  virtual void PopClip() = 0;
  // What is drawn until EndMask shows only where `mask`, stretched over `corners`, is opaque.
  // Backends that cannot mask by pixels clip by the corners' bounding rectangle instead.
  virtual void BeginMask(const Sprite& /*mask*/, const glm::vec2 corners[4]) { PushClip(BoundsOf(corners)); }
  virtual void EndMask() { PopClip(); }

  static ScreenRect BoundsOf(const glm::vec2 corners[4]) {
    glm::vec2 lo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
    glm::vec2 hi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  virtual void Clear(glm::vec4 color) = 0;
  // Around each drawn frame: a backend may start its target afresh and flush batched work.
  virtual void BeginFrame() {}
  virtual void EndFrame() {}

  // Pictures by resource path ("Sprites/Tree"); null when there is no such file.
  virtual std::shared_ptr<Texture> LoadTexture(std::string_view resourcePath) = 0;
  // Pictures made in code (the sandbox's shapes): RGBA bytes, row by row from the top.
  virtual std::shared_ptr<Texture> CreateTexture(std::string name, int width, int height,
                                                 const uint8_t* rgba) = 0;
};
