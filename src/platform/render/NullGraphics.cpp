/*
 * Takes drawing calls and counts them instead of putting out pixels. DrawSprite can also log its
 * call with the clip in force, which PushClip and PopClip keep as a stack of already intersected
 * rectangles. Textures get a name and a size but no pixel data.
 */
#include "platform/render/NullGraphics.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/engine/Assets.h"
#include "platform/render/TextureName.h"

namespace {

// Width and height from a PNG's IHDR chunk; false when the file is not a PNG.
bool ReadPngSize(const std::string& path, int& width, int& height) {
  std::ifstream in(path, std::ios::binary);
  std::array<unsigned char, 24> head{};
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
  static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return false;
  // PNG stores integers with the high byte first, whatever the machine's own order.
  auto be32 = [&](size_t at) {
    return static_cast<int>((uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) |
                            (uint32_t(head[at + 2]) << 8) | uint32_t(head[at + 3]));
  };
  // The 8 signature bytes are followed by the chunk's 4-byte length and 4-byte type, so the width
  // starts at 16 and the height at 20.
  width = be32(16);
  height = be32(20);
  return width > 0 && height > 0;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts
// once.
int CodePoints(std::string_view utf8) {
  return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

// The clip stack is left alone, so clips that are open during a reset stay in force.
void NullGraphics::ResetCounts() {
  counts = Counts{};
  spriteCalls.clear();
}

void NullGraphics::DrawSprite(const Sprite& sprite, const glm::vec2 corners[4], glm::vec4 color, glm::vec4 uv) {
  ++counts.sprites;
  if (!recording) return;
  SpriteCall call{sprite.name, {corners[0], corners[1], corners[2], corners[3]}, color, uv};
  if (!clips_.empty()) {
    call.clipped = true;
    call.clip = clips_.back();
  }
  spriteCalls.push_back(std::move(call));
}

void NullGraphics::FillPolygon(const glm::vec2*, int, glm::vec4) { ++counts.polygons; }

void NullGraphics::FillRect(const ScreenRect&, glm::vec4) { ++counts.rects; }

void NullGraphics::DrawText(std::string_view, const TextStyle&, const ScreenRect&, glm::vec4) { ++counts.texts; }

glm::vec2 NullGraphics::MeasureText(std::string_view utf8, const TextStyle& style) {
  // DejaVu Sans averages a little over half an em per character; a line is about 1.17 em.
  float perChar = style.bold ? 0.62f : 0.56f;
  // Ten regular characters at size 36 measure 10 * 36 * 0.56 = 201.6 by 42.12.
  return {static_cast<float>(CodePoints(utf8)) * style.size * perChar, style.size * 1.17f};
}

// Stores the intersection with the clip below, so the top entry alone is the full limit. Spans
// 0..100 and then 60..150 leave 60..100, width 40; rectangles that do not meet get size 0 instead
// of a negative one.
void NullGraphics::PushClip(const ScreenRect& rect) {
  ++counts.clipPushes;
  ScreenRect clip = rect;
  if (!clips_.empty()) {
    const ScreenRect& outer = clips_.back();
    float x0 = std::max(outer.x, rect.x), y0 = std::max(outer.y, rect.y);
    float x1 = std::min(outer.x + outer.width, rect.x + rect.width);
    float y1 = std::min(outer.y + outer.height, rect.y + rect.height);
    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(clip);
}

void NullGraphics::PopClip() {
  // A pop without a matching push is ignored.
  if (!clips_.empty()) clips_.pop_back();
}

void NullGraphics::Clear(glm::vec4) { ++counts.clears; }

std::shared_ptr<Texture> NullGraphics::LoadTexture(std::string_view resourcePath) {
  auto path = Assets::Resolve(resourcePath, ".png");
  if (!path) return nullptr;
  int width = 0, height = 0;
  // A file that is not a readable PNG gives null, just as a missing one does.
  if (!ReadPngSize(*path, width, height)) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->name = TextureName(resourcePath);
  texture->width = width;
  texture->height = height;
  return texture;
}

std::shared_ptr<Texture> NullGraphics::CreateTexture(std::string name, int width, int height, const uint8_t*) {
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->width = width;
  texture->height = height;
  return texture;
}
