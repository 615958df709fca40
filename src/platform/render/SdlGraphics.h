#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/Graphics.h"
#include "platform/render/Letterbox.h"
#include "platform/render/ShelfPacker.h"

// Draws through an SDL_Renderer. Logical-screen positions are mapped through the letterbox
// here, so text is rasterised at the window's own pixel size and stays sharp. Sprites and
// polygons are batched into SDL_RenderGeometry calls until the texture changes. Small
// pictures share atlas pages, so sprites of different pictures still batch together; each
// sits in a border of its own edge pixels so that filtering never picks up a neighbour.
// Rendered text is kept in a cache and dropped once it has gone unused for a while.
class SdlGraphics : public Graphics {
 public:
  // `renderer` stays owned by the caller and must outlive this object's draws.
  explicit SdlGraphics(SDL_Renderer* renderer);
  ~SdlGraphics() override;
  SdlGraphics(const SdlGraphics&) = delete;
  SdlGraphics& operator=(const SdlGraphics&) = delete;

  void BeginFrame() override;
  void EndFrame() override;
  // Shows the frame; call after the engine's frame has drawn.
  void Present();
  // Writes what the window shows now as a PNG. Call between EndFrame and Present.
  bool SaveScreenshot(const std::string& path);

  void DrawSprite(const Sprite& sprite, const glm::vec2 corners[4], glm::vec4 color, glm::vec4 uv) override;
  void FillPolygon(const glm::vec2* points, int count, glm::vec4 color) override;
  void FillRect(const ScreenRect& rect, glm::vec4 color) override;
  void DrawText(std::string_view utf8, const TextStyle& style, const ScreenRect& box, glm::vec4 color) override;
  glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;
  void PushClip(const ScreenRect& rect) override;
  void PopClip() override;
  void BeginMask(const Sprite& mask, const glm::vec2 corners[4]) override;
  void EndMask() override;
  void Clear(glm::vec4 color) override;

  std::shared_ptr<Texture> LoadTexture(std::string_view resourcePath) override;
  std::shared_ptr<Texture> CreateTexture(std::string name, int width, int height, const uint8_t* rgba) override;

  const Letterbox& letterbox() const { return letterbox_; }
  // SDL_RenderGeometry calls and text copies of the last frame.
  int batchesLastFrame() const { return batchesLastFrame_; }
  size_t cachedTexts() const { return texts_.size(); }
  size_t atlasPages() const { return pages_.size(); }
  // Whether masks cut by pixels (render targets and custom blend modes), not by rectangles.
  bool masksByPixels() const { return maskBlend_ != SDL_BLENDMODE_INVALID; }

 private:
  struct TextKey {
    std::string text;
    int pixelSize;
    int wrapWidth;
    uint8_t bold;
    uint8_t align;
    bool operator==(const TextKey&) const = default;
  };
  struct TextKeyHash {
    size_t operator()(const TextKey& k) const;
  };
  struct TextEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsed = 0;
  };

  struct Page {
    SDL_Texture* texture = nullptr;
    ShelfPacker packer;
    int live = 0;  // pictures placed on it that still exist
  };
  // What a Texture's `native` points at: where its pixels are.
  struct Placement {
    SDL_Texture* texture = nullptr;
    Page* page = nullptr;  // null for a picture too big for a page, with a texture of its own
    float x = 0, y = 0;    // its corner on the page, in pixels
    float pageWidth = 1, pageHeight = 1;
  };

  std::shared_ptr<Texture> Upload(std::string name, int width, int height, const uint8_t* rgba, int pitch);
  Placement* PlaceOnPage(int width, int height, const uint8_t* rgba, int pitch);
  void Release(Placement* placement);
  void DetectMasking();
  bool EnsureMaskTarget();
  void ClipAfterTargetSwitch(const SDL_Rect& area);
  void Flush();
  void UseTexture(SDL_Texture* texture);
  SDL_FPoint ToWindow(glm::vec2 logical) const;
  void ApplyClip();
  TTF_Font* Font(int pixelSize, bool bold);
  const TextEntry* RenderedText(std::string_view utf8, int pixelSize, bool bold, int wrapWidth, TextAlign align);
  void EvictTexts();

  SDL_Renderer* renderer_;
  Letterbox letterbox_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Rect> clips_;
  std::vector<std::unique_ptr<Page>> pages_;
  // Masking: the masked drawing goes to an offscreen target, the mask's alpha multiplies it
  // there, and the result is laid over the frame. Masks inside masks clip by rectangle.
  struct MaskPass {
    bool byPixels = false;
    SDL_Rect area{};  // window pixels the pass may touch
    const Sprite* mask = nullptr;
    SDL_FPoint corners[4]{};
  };
  std::vector<MaskPass> masks_;
  SDL_Texture* maskTarget_ = nullptr;
  int maskTargetW_ = 0, maskTargetH_ = 0;
  SDL_BlendMode maskBlend_ = SDL_BLENDMODE_INVALID;     // keeps the target where the mask is opaque
  SDL_BlendMode overlayBlend_ = SDL_BLENDMODE_INVALID;  // lays the premultiplied target over the frame
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<TextKey, TextEntry, TextKeyHash> texts_;
  TextKey probe_;  // reused for cache look-ups so a hit allocates nothing
  uint64_t frame_ = 0;
  int batches_ = 0;
  int batchesLastFrame_ = 0;
  // Textures handed out hold this weakly: once the graphics are gone, SDL has already freed
  // them with the renderer and the deleter must not touch them.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
