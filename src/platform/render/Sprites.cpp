/*
 * Builds sprites around textures from the current graphics, with one function-local state holding
 * that graphics pointer, the sprites by path and the soft dot. Load and SoftDot fill this state on
 * first use, and SetGraphics empties it before switching. A strip is loaded whole through the same
 * cache and then cut into new sprites, which are not cached.
 */
#include "platform/render/Sprites.h"

#include <cmath>
#include <map>

#include "platform/log/Log.h"
#include "platform/render/NullGraphics.h"

namespace {

struct State {
  // Borrowed and never deleted here, so it must stay alive for as long as it is installed.
  Graphics* graphics = nullptr;
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> loaded;
  std::shared_ptr<Sprite> softDot;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

Graphics& Sprites::graphics() {
  static NullGraphics fallback;
  Graphics* g = state().graphics;
  return g ? *g : fallback;
}

void Sprites::SetGraphics(Graphics* graphics) {
  // The cached sprites hold textures made by the old graphics, so they are let go before it is
  // replaced; sprites held elsewhere live on.
  ClearCache();
  state().graphics = graphics;
}

void Sprites::ClearCache() {
  state().loaded.clear();
  state().softDot.reset();
}

std::shared_ptr<Sprite> Sprites::FromTexture(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = texture->name;
  sprite->rect = {0.0f, 0.0f, static_cast<float>(texture->width), static_cast<float>(texture->height)};
  sprite->pixelsPerUnit = pixelsPerUnit;
  sprite->texture = std::move(texture);
  return sprite;
}

std::shared_ptr<Sprite> Sprites::Load(std::string_view resourcePath, float pixelsPerUnit) {
  auto& loaded = state().loaded;
  // The path alone is the key: the pixelsPerUnit of the first load holds until the cache is
  // cleared.
  if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
  auto sprite = FromTexture(graphics().LoadTexture(resourcePath), pixelsPerUnit);
  // A failure is not cached, so the next call tries the path again.
  if (!sprite) {
    Log::Warning("no sprite at '" + std::string(resourcePath) + "'");
    return nullptr;
  }
  loaded.emplace(std::string(resourcePath), sprite);
  return sprite;
}

std::vector<std::shared_ptr<Sprite>> Sprites::CutStrip(const Sprite& strip, int frames) {
  std::vector<std::shared_ptr<Sprite>> cut;
  // rect.z is the width: 128 pixels in 4 frames gives 32 each, starting at 0, 32, 64 and 96, while
  // 130 leaves 2 over and gives nothing.
  if (frames <= 0 || static_cast<int>(strip.rect.z) % frames != 0) return cut;
  float width = strip.rect.z / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    auto frame = std::make_shared<Sprite>(strip);
    frame->name = strip.name + "_" + std::to_string(i);
    frame->rect = {strip.rect.x + width * static_cast<float>(i), strip.rect.y, width, strip.rect.w};
    cut.push_back(std::move(frame));
  }
  return cut;
}

std::vector<std::shared_ptr<Sprite>> Sprites::LoadStrip(std::string_view resourcePath, int frames, float pixelsPerUnit) {
  auto strip = Load(resourcePath, pixelsPerUnit);
  if (!strip) return {};
  auto cut = CutStrip(*strip, frames);
  if (cut.empty()) {
    Log::Warning("'" + std::string(resourcePath) + "' is " + std::to_string(static_cast<int>(strip->rect.z)) +
                 " pixels wide, which does not split into " + std::to_string(frames) + " frames");
  }
  return cut;
}

std::shared_ptr<Sprite> Sprites::FromPixels(std::string name, int width, int height, const uint8_t* rgba,
                                            float pixelsPerUnit) {
  return FromTexture(graphics().CreateTexture(std::move(name), width, height, rgba), pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprites::SoftDot() {
  auto& dot = state().softDot;
  if (dot) return dot;
  constexpr int kSize = 32;
  std::vector<uint8_t> pixels(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The half samples the pixel's centre, so x runs evenly from -0.96875 at 0 to 0.96875 at 31.
      float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      // Opaque out to 0.6 of the radius, then fading evenly to nothing at the edge: d = 0.8 gives
      // 0.5, stored as 127.
      float alpha = d >= 1.0f ? 0.0f : std::min(1.0f, (1.0f - d) * 2.5f);
      uint8_t* p = &pixels[(y * kSize + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(alpha * 255.0f);
    }
  }
  // With kSize pixels per unit as well, the dot is one unit wide.
  dot = FromPixels("Particle", kSize, kSize, pixels.data(), kSize);
  return dot;
}
