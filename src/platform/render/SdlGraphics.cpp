/*
 * Turns sprites, polygons, text, clips and masks given in logical coordinates into SDL renderer
 * calls in window pixels. DrawSprite and FillPolygon queue triangles under one current texture,
 * and Flush sends them when the texture changes or when a clip, mask, text draw or frame end needs
 * the queue empty, which keeps the drawing order. Pictures pass through Upload to a shared atlas
 * page or a texture of their own, and the resulting Placement tells DrawSprite where the pixels
 * lie. A frame runs BeginFrame, drawing, EndFrame, Present, with clips and masks pushed and popped
 * in balance.
 */
#include "platform/render/SdlGraphics.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "platform/engine/Assets.h"
#include "platform/log/Log.h"
#include "platform/engine/Screen.h"
#include "platform/render/TextureName.h"

namespace {

constexpr uint64_t kTextUnusedFrames = 120;  // rendered text unused this long is freed
constexpr size_t kTextCacheLimit = 1024;     // beyond this, unused text goes at once
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kAtlasSize = 2048;    // pixels on a side of an atlas page
// Compared with the bare picture size, before the border is added, so a 512-pixel picture still
// goes on a page and takes 516 there.
constexpr int kAtlasLargest = 512;  // bigger pictures get a texture of their own
// Border on each side of a picture: one of 32x32 takes up 36x36 on its page.
constexpr int kAtlasPadding = 2;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToColor(glm::vec4 c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// The system's DejaVu, which every text is drawn in.
std::string FontPath(bool bold) { return std::string(kSystemFontDir) + (bold ? "DejaVuSans-Bold" : "DejaVuSans") + ".ttf"; }

// An alignment that is neither left nor right is treated as centred by the text code, and likewise
// for upper and lower.
bool IsLeft(TextAlign a) { return a == TextAlign::UpperLeft || a == TextAlign::MiddleLeft || a == TextAlign::LowerLeft; }
bool IsRight(TextAlign a) {
  return a == TextAlign::UpperRight || a == TextAlign::MiddleRight || a == TextAlign::LowerRight;
}
bool IsUpper(TextAlign a) {
  return a == TextAlign::UpperLeft || a == TextAlign::UpperCenter || a == TextAlign::UpperRight;
}
bool IsLower(TextAlign a) {
  return a == TextAlign::LowerLeft || a == TextAlign::LowerCenter || a == TextAlign::LowerRight;
}

}  // namespace

// Folds every field that operator== compares into the hash, one after another, so equal keys hash
// alike and the order of mixing matters.
size_t SdlGraphics::TextKeyHash::operator()(const TextKey& k) const {
  size_t h = std::hash<std::string>()(k.text);
  h ^= std::hash<int>()(k.pixelSize) + 0x9e3779b9 + (h << 6) + (h >> 2);
  // Scaling the width by four leaves the low bits free for the bold flag: width 100 gives 400
  // plain and 402 bold.
  h ^= std::hash<int>()(k.wrapWidth * 4 + k.bold * 2) + 0x9e3779b9 + (h << 6) + (h >> 2);
  h ^= std::hash<int>()(k.align) + 0x9e3779b9 + (h << 6) + (h >> 2);
  return h;
}

// Sets up the font and PNG libraries and a first letterbox, so that sizes and positions can be
// mapped before the first BeginFrame. A failed SDL_ttf start is only logged; fonts then fail to
// open and text is left undrawn.
SdlGraphics::SdlGraphics(SDL_Renderer* renderer) : renderer_(renderer) {
  // TTF_Init counts its calls, so it is skipped when SDL_ttf is already running.
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("SDL_ttf: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // A quad needs four vertices and six indices, so this holds 8192 quads before either vector has
  // to grow.
  vertices_.reserve(4 * 8192);
  indices_.reserve(6 * 8192);
  clips_.reserve(16);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  letterbox_ = Letterbox::Fit(w, h);
  DetectMasking();
}

// The renderer must still exist here, because destroying it frees its textures and these calls
// would then touch freed ones. Pictures with a texture of their own are not listed in any member,
// so they are not destroyed here.
SdlGraphics::~SdlGraphics() {
  if (maskTarget_) SDL_DestroyTexture(maskTarget_);
  for (auto& [key, entry] : texts_) SDL_DestroyTexture(entry.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  for (auto& page : pages_) SDL_DestroyTexture(page->texture);
}

// ---- frame -------------------------------------------------------------------------------

void SdlGraphics::BeginFrame() {
  // The frame number is the clock for the text cache: entries are stamped with it and EvictTexts
  // compares against it.
  ++frame_;
  batches_ = 0;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  letterbox_ = Letterbox::Fit(w, h);
  // Drops clips and masks left open by the last frame, so an unbalanced push cannot carry over.
  clips_.clear();
  masks_.clear();
  SDL_SetRenderTarget(renderer_, nullptr);
  // The viewport is taken afresh from the output each frame: one SDL kept from before a
  // fullscreen switch would draw the letterbox of the new size into the old window's corner.
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Clears the whole output to black, bars included; ApplyClip then confines drawing to the
  // letterboxed area.
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  ApplyClip();
}

// Flushes before taking the count, so the frame's last batch is included, and evicts texts only
// once the frame's text has been drawn.
void SdlGraphics::EndFrame() {
  Flush();
  batchesLastFrame_ = batches_;
  EvictTexts();
}

// Flushes again so that anything queued after EndFrame still appears in this frame.
void SdlGraphics::Present() {
  Flush();
  SDL_RenderPresent(renderer_);
}

// Reads back the whole output, letterbox bars included, at window resolution. It has to run before
// Present, since SDL does not promise what the back buffer holds afterwards.
bool SdlGraphics::SaveScreenshot(const std::string& path) {
  Flush();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!shot) return false;
  // The file is written only if the pixels were read; either failure ends in the same log line and
  // a false result.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  if (!ok) Log::Error("could not write the screenshot " + path + ": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

// ---- batching ----------------------------------------------------------------------------

void SdlGraphics::Flush() {
  // An empty queue costs no SDL call and no batch count, so callers may flush freely.
  if (indices_.empty()) return;
  SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  ++batches_;
  vertices_.clear();
  indices_.clear();
}

// Has to be called before vertices are added: those already queued belong to the old texture and
// must go out with it. Null stands for untextured geometry.
void SdlGraphics::UseTexture(SDL_Texture* texture) {
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
}

// Vertices are stored in window pixels already, so the letterbox in force when something is queued
// is the one that places it.
SDL_FPoint SdlGraphics::ToWindow(glm::vec2 logical) const {
  glm::vec2 w = letterbox_.LogicalToWindow(logical);
  return {w.x, w.y};
}

// Expects the corners as bottom left, bottom right, top right, top left, matching the order of the
// texture coordinates below. A sprite without a texture or a placement is skipped.
void SdlGraphics::DrawSprite(const Sprite& sprite, const glm::vec2 corners[4], glm::vec4 color, glm::vec4 uv) {
  const Texture* texture = sprite.texture.get();
  if (!texture || !texture->native) return;
  const auto* at = static_cast<const Placement*>(texture->native);
  UseTexture(at->texture);
  // The rect's y runs down the texture; uv runs up from the rect's bottom.
  float u0 = (at->x + sprite.rect.x + uv.x * sprite.rect.z) / at->pageWidth;
  // Texture coordinates are fractions of the whole page, not of the picture. A 32x32 picture
  // placed at (2, 2) with the full uv range runs from 2/2048 to 34/2048 across.
  float u1 = (at->x + sprite.rect.x + uv.z * sprite.rect.z) / at->pageWidth;
  // Flips the direction: uv.y = 0 gives the lower edge of the rect, 34/2048 in the same example,
  // and uv.w = 1 its upper edge, 2/2048. With uv.w = 0.5 the top would fall at 18/2048.
  float vBottom = (at->y + sprite.rect.y + (1.0f - uv.y) * sprite.rect.w) / at->pageHeight;
  float vTop = (at->y + sprite.rect.y + (1.0f - uv.w) * sprite.rect.w) / at->pageHeight;
  const SDL_FPoint tex[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  SDL_Color c = ToColor(color);
  // Indices count from the start of the shared vertex queue, so each quad offsets its own by the
  // vertices already there.
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < 4; ++i) vertices_.push_back({ToWindow(corners[i]), c, tex[i]});
  for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
}

// Splits the polygon into a fan around its first point, which fills convex shapes properly. Five
// points give the triangles 0-1-2, 0-2-3 and 0-3-4; fewer than three points draw nothing.
void SdlGraphics::FillPolygon(const glm::vec2* points, int count, glm::vec4 color) {
  if (count < 3) return;
  UseTexture(nullptr);
  SDL_Color c = ToColor(color);
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < count; ++i) vertices_.push_back({ToWindow(points[i]), c, {0.0f, 0.0f}});
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

void SdlGraphics::FillRect(const ScreenRect& rect, glm::vec4 color) {
  const glm::vec2 corners[4] = {{rect.x, rect.y},
                                {rect.x + rect.width, rect.y},
                                {rect.x + rect.width, rect.y + rect.height},
                                {rect.x, rect.y + rect.height}};
  FillPolygon(corners, 4, color);
}

void SdlGraphics::Clear(glm::vec4 color) {
  // Only the logical screen: the letterbox bars stay black.
  FillRect({0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
           glm::vec4(glm::vec3(color), 1.0f));
}

// ---- clipping ----------------------------------------------------------------------------

void SdlGraphics::PushClip(const ScreenRect& rect) {
  // What is queued was drawn under the old clip, so it must go out before the clip changes.
  Flush();
  // Logical y runs up and window y runs down, so the window's top edge comes from the rect's y
  // plus its height.
  glm::vec2 topLeft = letterbox_.LogicalToWindow({rect.x, rect.y + rect.height});
  glm::vec2 bottomRight = letterbox_.LogicalToWindow({rect.x + rect.width, rect.y});
  SDL_Rect r{static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)), 0, 0};
  // Rounds outward so that partly covered pixels stay visible: an x range of 10.4 to 20.2 becomes
  // x = 10 with width 11.
  r.w = std::max(0, static_cast<int>(std::ceil(bottomRight.x)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(bottomRight.y)) - r.y);
  // The stack holds clips already cut by those beneath them, so intersecting with the top one is
  // enough. If they do not meet, an empty rect is stored, and nested clips stay empty too.
  if (!clips_.empty()) {
    SDL_Rect inner{};
    if (!SDL_IntersectRect(&clips_.back(), &r, &inner)) inner = {r.x, r.y, 0, 0};
    r = inner;
  }
  clips_.push_back(r);
  ApplyClip();
}

// A pop with nothing pushed is ignored. Otherwise the queue is flushed while the inner clip is
// still set.
void SdlGraphics::PopClip() {
  if (clips_.empty()) return;
  Flush();
  clips_.pop_back();
  ApplyClip();
}

// Makes SDL's clip match the top of the stack, or the letterboxed area when the stack is empty,
// which keeps drawing off the bars.
void SdlGraphics::ApplyClip() {
  SDL_Rect r;
  if (clips_.empty()) {
    ScreenRect v = letterbox_.viewport();
    r = {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)), static_cast<int>(std::lround(v.width)),
         static_cast<int>(std::lround(v.height))};
  } else {
    r = clips_.back();
  }
  // SDL reads an empty clip rect as "no clipping"; a one-pixel rect outside shows nothing.
  if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &r);
}

// ---- masks -------------------------------------------------------------------------------

void SdlGraphics::DetectMasking() {
  // Each early return leaves both blend modes invalid, which makes masksByPixels false and sends
  // every mask down the rectangle path.
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return;
  // Multiplies what is on the target, colour and alpha alike, by the source's alpha and adds
  // nothing of the source's colour.
  SDL_BlendMode keep = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                                  SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // Adds the source colour as it stands, because drawing on a cleared target has already
  // multiplied it by alpha. White at half alpha is stored as 0.5 with alpha 0.5, and lands as 0.5
  // plus half of the frame beneath.
  SDL_BlendMode over =
      SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                 SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  // The renderer refuses blend modes it cannot do; try both on a scrap texture.
  SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 1, 1);
  if (!probe) return;
  bool ok = SDL_SetTextureBlendMode(probe, keep) == 0 && SDL_SetTextureBlendMode(probe, over) == 0;
  SDL_DestroyTexture(probe);
  if (!ok) return;
  maskBlend_ = keep;
  overlayBlend_ = over;
}

// Keeps the target as large as the output, so window coordinates, clips and areas hold on it
// unchanged. A failed creation leaves it null, and the next call tries again.
bool SdlGraphics::EnsureMaskTarget() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (maskTarget_ && w == maskTargetW_ && h == maskTargetH_) return true;
  if (maskTarget_) SDL_DestroyTexture(maskTarget_);
  maskTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h);
  maskTargetW_ = w;
  maskTargetH_ = h;
  if (!maskTarget_) return false;
  SDL_SetTextureBlendMode(maskTarget_, overlayBlend_);
  return true;
}

void SdlGraphics::ClipAfterTargetSwitch(const SDL_Rect& area) {
  // SDL's GL renderer keeps the scissor of the old target when the new clip rectangle equals
  // the old one, and the two targets flip y differently; a different one first forces it.
  SDL_Rect nudge{area.x + 1, area.y, area.w, area.h};
  SDL_RenderSetClipRect(renderer_, &nudge);
  SDL_RenderSetClipRect(renderer_, &area);
}

// Starts redirecting drawing to the offscreen target, or just clips to the mask's bounds if pixels
// cannot be used. It pushes one clip in either case, and EndMask pops one, so clips pushed in
// between must be popped before EndMask.
void SdlGraphics::BeginMask(const Sprite& mask, const glm::vec2 corners[4]) {
  const auto* at = mask.texture ? static_cast<const Placement*>(mask.texture->native) : nullptr;
  // Tested before the pass is pushed, so only the outermost mask can use the single target.
  bool byPixels = masksByPixels() && masks_.empty() && at && EnsureMaskTarget();
  PushClip(BoundsOf(corners));
  MaskPass pass;
  pass.byPixels = byPixels;
  // The top clip is the mask's bounds cut by any outer clip, so the later copy stays inside both.
  pass.area = clips_.back();
  // Only the address is kept: the sprite must stay alive and in place until EndMask.
  pass.mask = &mask;
  for (int i = 0; i < 4; ++i) pass.corners[i] = ToWindow(corners[i]);
  masks_.push_back(pass);
  if (!byPixels) return;
  Flush();
  SDL_SetRenderTarget(renderer_, maskTarget_);
  ClipAfterTargetSwitch(pass.area);
  // Without blending, the transparent black overwrites old pixels, alpha included; blended, it
  // would change nothing. Clearing the pass's area is enough because only that area is copied
  // back.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderFillRect(renderer_, &pass.area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Cuts the offscreen drawing to the mask's shape and lays it on the window. A call without an open
// mask does nothing.
void SdlGraphics::EndMask() {
  if (masks_.empty()) return;
  MaskPass pass = masks_.back();
  masks_.pop_back();
  if (pass.byPixels) {
    // The masked drawing still in the queue must reach the target before its pixels are
    // multiplied.
    Flush();
    // Multiply what was drawn by the mask's alpha, on the target.
    const Sprite& mask = *pass.mask;
    const auto* at = static_cast<const Placement*>(mask.texture->native);
    float u0 = (at->x + mask.rect.x) / at->pageWidth, u1 = (at->x + mask.rect.x + mask.rect.z) / at->pageWidth;
    float vBottom = (at->y + mask.rect.y + mask.rect.w) / at->pageHeight, vTop = (at->y + mask.rect.y) / at->pageHeight;
    const SDL_FPoint tex[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {pass.corners[i], SDL_Color{255, 255, 255, 255}, tex[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    // The texture may be an atlas page shared with other pictures, so its normal blend mode is put
    // back right after this one draw.
    SDL_SetTextureBlendMode(at->texture, maskBlend_);
    SDL_RenderGeometry(renderer_, at->texture, quad, 4, indices, 6);
    SDL_SetTextureBlendMode(at->texture, SDL_BLENDMODE_BLEND);
    // Outside the mask's quad (a rotated mask leaves corners of its bounds) nothing may show:
    // four wedges from the quad's edges out past the bounds multiply by zero there.
    SDL_FPoint centre{0.0f, 0.0f};
    for (const SDL_FPoint& c : pass.corners) centre = {centre.x + c.x * 0.25f, centre.y + c.y * 0.25f};
    auto far = [&](SDL_FPoint p) {
      float dx = p.x - centre.x, dy = p.y - centre.y;
      // The lower bound avoids dividing by zero when a corner coincides with the centre.
      float length = std::max(std::sqrt(dx * dx + dy * dy), 1e-3f);
      return SDL_FPoint{centre.x + dx / length * 1e5f, centre.y + dy / length * 1e5f};
    };
    SDL_Vertex wedges[16];
    int wedgeIndices[24];
    for (int i = 0; i < 4; ++i) {
      SDL_FPoint a = pass.corners[i], b = pass.corners[(i + 1) % 4];
      // Each wedge spans one edge and the same edge pushed far out from the centre, so the four
      // together surround the quad.
      const SDL_FPoint points[4] = {a, b, far(b), far(a)};
      for (int k = 0; k < 4; ++k) wedges[i * 4 + k] = {points[k], SDL_Color{0, 0, 0, 0}, {0.0f, 0.0f}};
      for (int k = 0; k < 6; ++k) wedgeIndices[i * 6 + k] = i * 4 + indices[k];
    }
    // Geometry without a texture takes the renderer's draw blend mode, so that is what must change
    // here, and be restored after.
    SDL_SetRenderDrawBlendMode(renderer_, maskBlend_);
    SDL_RenderGeometry(renderer_, nullptr, wedges, 16, wedgeIndices, 24);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Then lay the masked result over the frame.
    SDL_SetRenderTarget(renderer_, nullptr);
    ClipAfterTargetSwitch(pass.area);
    SDL_RenderCopy(renderer_, maskTarget_, &pass.area, &pass.area);
    // Counts the quad and the wedges; the copy onto the frame is not counted.
    batches_ += 2;
  }
  // Runs after the switch back to the window, so the outer clip is restored there and not on the
  // offscreen target.
  PopClip();
}

// ---- text --------------------------------------------------------------------------------

TTF_Font* SdlGraphics::Font(int pixelSize, bool bold) {
  // Clamped before the look-up, so all sizes above 512 share one cached font.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::string path = FontPath(bold);
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (!font) Log::Error("could not open the font " + path + ": " + TTF_GetError());
  // A failed open is stored as null too, so each size and weight is tried and logged only once.
  fonts_.emplace(key, font);
  return font;
}

// Returns the cached rendering of a text, making it on a miss. The key holds no colour, so one
// texture serves every colour. The pointer stays valid while other texts are added, but not past
// the entry's eviction. Failures return null and are not cached.
const SdlGraphics::TextEntry* SdlGraphics::RenderedText(std::string_view utf8, int pixelSize, bool bold,
                                                         int wrapWidth, TextAlign align) {
  probe_.text.assign(utf8);
  probe_.pixelSize = pixelSize;
  probe_.wrapWidth = wrapWidth;
  probe_.bold = bold;
  probe_.align = static_cast<uint8_t>(align);
  if (auto it = texts_.find(probe_); it != texts_.end()) {
    // Refreshing the stamp on each hit is what keeps text in use from being evicted.
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = Font(pixelSize, bold);
  if (!font) return nullptr;
  // Rendered in white so that DrawText can tint it by multiplication.
  const SDL_Color white{255, 255, 255, 255};
  // A line break needs the wrapping call even without a width; a width of 0 then breaks only at
  // the newlines.
  bool multiLine = wrapWidth > 0 || probe_.text.find('\n') != std::string::npos;
  SDL_Surface* surface = nullptr;
  if (multiLine) {
    TTF_SetFontWrappedAlign(font, IsLeft(align) ? TTF_WRAPPED_ALIGN_LEFT
                                  : IsRight(align) ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
    surface = TTF_RenderUTF8_Blended_Wrapped(font, probe_.text.c_str(), white, static_cast<Uint32>(wrapWidth));
  } else {
    surface = TTF_RenderUTF8_Blended(font, probe_.text.c_str(), white);
  }
  if (!surface) return nullptr;
  TextEntry entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.width = surface->w;
  entry.height = surface->h;
  entry.lastUsed = frame_;
  SDL_FreeSurface(surface);
  if (!entry.texture) return nullptr;
  SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  return &texts_.emplace(probe_, entry).first->second;
}

void SdlGraphics::DrawText(std::string_view utf8, const TextStyle& style, const ScreenRect& box, glm::vec4 color) {
  if (utf8.empty() || color.a <= 0.0f) return;
  float scale = letterbox_.scale;
  // Rasterised at the size it has in the window: style size 20 at scale 1.5 gives 30 pixels.
  int pixelSize = static_cast<int>(std::lround(style.size * scale));
  if (pixelSize < 1) return;
  // Zero means no wrapping, so a very narrow box is raised to one pixel to keep wrapping on.
  int wrapWidth = style.wrap ? std::max(1, static_cast<int>(std::floor(box.width * scale))) : 0;
  const TextEntry* text = RenderedText(utf8, pixelSize, style.bold, wrapWidth, style.align);
  if (!text) return;
  // Text is copied directly, not queued, so earlier sprites must go out first to stay beneath it.
  Flush();
  glm::vec2 topLeft = letterbox_.LogicalToWindow({box.x, box.y + box.height});
  float boxW = box.width * scale, boxH = box.height * scale;
  float w = static_cast<float>(text->width), h = static_cast<float>(text->height);
  // The space left over decides the offset: in a box 300 wide, text of 100 starts at 0, 100 or 200
  // for left, centre or right.
  float x = IsLeft(style.align) ? topLeft.x : IsRight(style.align) ? topLeft.x + boxW - w : topLeft.x + (boxW - w) * 0.5f;
  float y = IsUpper(style.align) ? topLeft.y : IsLower(style.align) ? topLeft.y + boxH - h : topLeft.y + (boxH - h) * 0.5f;
  SDL_Color c = ToColor(color);
  // Colour and alpha are stored on the cached texture itself, so they are set anew for every draw.
  SDL_SetTextureColorMod(text->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(text->texture, c.a);
  // Whole-pixel positions keep the glyphs from being blurred by filtering.
  SDL_FRect dst{std::round(x), std::round(y), w, h};
  SDL_RenderCopyF(renderer_, text->texture, nullptr, &dst);
  ++batches_;
}

glm::vec2 SdlGraphics::MeasureText(std::string_view utf8, const TextStyle& style) {
  // Measured at the logical size so layout does not change with the window.
  TTF_Font* font = Font(static_cast<int>(std::lround(style.size)), style.bold);
  if (!font) return {0.0f, 0.0f};
  probe_.text.assign(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, probe_.text.c_str(), &w, &h) != 0) return {0.0f, 0.0f};
  // The height is the font's line height, not that of the glyphs, so it is the same for every
  // string in that font.
  return {static_cast<float>(w), static_cast<float>(TTF_FontHeight(font))};
}

// Scans the cache every 60th frame, or on any frame where it is over its limit.
void SdlGraphics::EvictTexts() {
  if (frame_ % 60 != 0 && texts_.size() <= kTextCacheLimit) return;
  // Over the limit, only texts used in this frame or the one before stay. Otherwise the cut is 120
  // frames back: at frame 180, entries last used before frame 60 go. Early frames use 0, as the
  // unsigned subtraction would wrap.
  uint64_t keepAfter = texts_.size() > kTextCacheLimit ? frame_ - 1 : (frame_ > kTextUnusedFrames ? frame_ - kTextUnusedFrames : 0);
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (it->second.lastUsed < keepAfter) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- textures ----------------------------------------------------------------------------

SdlGraphics::Placement* SdlGraphics::PlaceOnPage(int width, int height, const uint8_t* rgba, int pitch) {
  int paddedW = width + 2 * kAtlasPadding, paddedH = height + 2 * kAtlasPadding;
  if (width > kAtlasLargest || height > kAtlasLargest) return nullptr;
  Page* page = nullptr;
  std::optional<ShelfPacker::Spot> spot;
  // Only the newest page is tried; once it is full for some picture, a new page takes over and
  // older ones receive nothing more.
  if (!pages_.empty()) {
    page = pages_.back().get();
    spot = page->packer.Place(paddedW, paddedH);
  }
  if (!spot) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pages_.push_back(std::make_unique<Page>(Page{texture, ShelfPacker(kAtlasSize, kAtlasSize), 0}));
    page = pages_.back().get();
    spot = page->packer.Place(paddedW, paddedH);
    if (!spot) return nullptr;
  }
  // The picture with its edge pixels repeated into the border around it.
  std::vector<uint8_t> padded(static_cast<size_t>(paddedW * paddedH * 4));
  for (int y = 0; y < paddedH; ++y) {
    // Clamping maps border pixels to the nearest edge: for a height of 10, rows 0 to 2 read source
    // row 0 and rows 11 to 13 read row 9.
    int sy = std::clamp(y - kAtlasPadding, 0, height - 1);
    const uint8_t* row = rgba + sy * pitch;
    for (int x = 0; x < paddedW; ++x) {
      int sx = std::clamp(x - kAtlasPadding, 0, width - 1);
      std::copy_n(row + sx * 4, 4, &padded[static_cast<size_t>((y * paddedW + x) * 4)]);
    }
  }
  SDL_Rect area{spot->x, spot->y, paddedW, paddedH};
  SDL_UpdateTexture(page->texture, &area, padded.data(), paddedW * 4);
  ++page->live;
  // The position skips the border, so a spot at (0, 0) puts the picture itself at (2, 2).
  return new Placement{page->texture, page, static_cast<float>(spot->x + kAtlasPadding),
                       static_cast<float>(spot->y + kAtlasPadding), static_cast<float>(kAtlasSize),
                       static_cast<float>(kAtlasSize)};
}

// Places the pixels and wraps them in a shared Texture whose deleter gives the place back. The
// pixels are copied during the call, so the caller may free them afterwards.
std::shared_ptr<Texture> SdlGraphics::Upload(std::string name, int width, int height, const uint8_t* rgba, int pitch) {
  Placement* placement = PlaceOnPage(width, height, rgba, pitch);
  if (!placement) {
    SDL_Texture* own = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!own) {
      Log::Error("could not make the texture " + name + ": " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(own, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(own, nullptr, rgba, pitch);
    // With no page and a corner of (0, 0), the picture is its own page, and DrawSprite's
    // arithmetic works without a special case.
    placement = new Placement{own, nullptr, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
  }
  std::weak_ptr<int> alive = alive_;
  return std::shared_ptr<Texture>(new Texture{std::move(name), width, height, placement}, [this, alive](Texture* t) {
    auto* p = static_cast<Placement*>(t->native);
    // Only the SDL side depends on the graphics object still existing; the Placement and the
    // Texture are freed either way.
    if (!alive.expired()) Release(p);
    delete p;
    delete t;
  });
}

void SdlGraphics::Release(Placement* placement) {
  if (!placement) return;
  if (!placement->page) {
    SDL_DestroyTexture(placement->texture);
    return;
  }
  Page* page = placement->page;
  // Space on a page is not reused picture by picture; the whole page goes when its last picture
  // does.
  if (--page->live > 0) return;
  // Queued draws from this page must be sent while its texture still exists.
  if (batchTexture_ == page->texture) Flush();
  SDL_DestroyTexture(page->texture);
  std::erase_if(pages_, [page](const std::unique_ptr<Page>& p) { return p.get() == page; });
}

std::shared_ptr<Texture> SdlGraphics::LoadTexture(std::string_view resourcePath) {
  auto path = Assets::Resolve(resourcePath, ".png");
  if (!path) return nullptr;
  SDL_Surface* loaded = IMG_Load(path->c_str());
  if (!loaded) return nullptr;
  // Upload and the atlas copy assume four bytes per pixel in RGBA order, whatever the PNG held.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Error("could not read the pixels of " + *path + ": " + SDL_GetError());
    return nullptr;
  }
  SDL_LockSurface(rgba);
  // The surface's own pitch is passed on because its rows may be padded beyond width times four.
  auto texture = Upload(TextureName(resourcePath), rgba->w, rgba->h, static_cast<const uint8_t*>(rgba->pixels), rgba->pitch);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

// Expects rows packed without gaps, width * 4 bytes each, and returns null for an empty size or
// missing pixels.
std::shared_ptr<Texture> SdlGraphics::CreateTexture(std::string name, int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return nullptr;
  return Upload(std::move(name), width, height, rgba, width * 4);
}
