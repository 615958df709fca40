/*
 * Paints shapes into a float picture and saves it as a PNG. Fill and Stroke turn a path into a
 * coverage mask in pixel space, FillMask looks up the paint for each covered pixel, and Blend
 * mixes it in. Outline, Shadow and Glow instead derive a mask from the alpha painted so far and
 * lay colour beneath it, so they must come after the shapes they belong to. Pixels stay
 * premultiplied throughout; only Pixel and SavePng divide the alpha out again.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

Canvas::Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, Px{0, 0, 0, 0}) {}

void Canvas::Clear(Color c) {
  for (Px& p : px_) p = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

// Takes a straight colour and multiplies it by its alpha here. There is no bounds check, so x and
// y must lie inside the canvas.
void Canvas::Blend(int x, int y, Color c, float cov, Paint::Blend mode) {
  Px& d = px_[static_cast<size_t>(y) * w_ + x];
  float a = std::clamp(c.a * cov, 0.0f, 1.0f);
  if (a <= 0) return;
  switch (mode) {
    case Paint::Blend::Normal:
      d.r = c.r * a + d.r * (1 - a);
      d.g = c.g * a + d.g * (1 - a);
      d.b = c.b * a + d.b * (1 - a);
      d.a = a + d.a * (1 - a);
      break;
    case Paint::Blend::Add:
      d.r = std::min(1.0f, d.r + c.r * a);
      d.g = std::min(1.0f, d.g + c.g * a);
      d.b = std::min(1.0f, d.b + c.b * a);
      d.a = std::min(1.0f, d.a + a * std::max({c.r, c.g, c.b}) * 0.8f);
      // Keeps alpha at least as large as each channel, which premultiplied colour requires. Red at
      // a = 0.5 on an empty pixel gives r = 0.5 but alpha only 0.4, so alpha is raised to 0.5.
      d.a = std::max({d.a, d.r, d.g, d.b});
      break;
    case Paint::Blend::Erase:
      // Scaling all four values alike thins the pixel without changing its straight colour; the
      // paint's own colour plays no part.
      d.r *= 1 - a;
      d.g *= 1 - a;
      d.b *= 1 - a;
      d.a *= 1 - a;
      break;
  }
}

Mask Canvas::MaskOf(const Path& path) const {
  return Mask::Rasterize(path.Transformed(transform), w_, h_);
}

void Canvas::FillMask(const Mask& m, const Paint& paint, float opacity, const Mask* clip) {
  if (m.Empty()) return;
  // The mask is in pixels but the paint is in design space, so each pixel centre is mapped back
  // before the paint is asked for its colour.
  Affine inv = transform.Inverse();
  Color solid = paint.At({0, 0});
  for (int y = m.y0(); y < m.y0() + m.height(); ++y) {
    for (int x = m.x0(); x < m.x0() + m.width(); ++x) {
      float cov = m.At(x, y) * opacity;
      if (clip) cov *= clip->At(x, y);
      if (cov <= 0) continue;
      Color c = paint.IsSolid() ? solid : paint.At(inv.Apply({x + 0.5f, y + 0.5f}));
      Blend(x, y, c, cov, paint.blend());
    }
  }
}

void Canvas::FillOnce(const Path& path, const Paint& paint, float opacity, const Mask* clip) {
  FillMask(MaskOf(path), paint, opacity, clip);
}

void Canvas::Fill(const Path& path, const Paint& paint, float opacity, const Mask* clip) {
  FillOnce(path, paint, opacity, clip);
  if (!wrapX) return;
  Affine saved = transform;
  for (float shift : {-static_cast<float>(w_), static_cast<float>(w_)}) {
    // Multiplying on the left shifts after the design mapping, so the shift is in pixels, and the
    // paint moves with the shape. On a canvas 100 wide, a shape over x 90 to 110 also lands on -10
    // to 10 and fills the left edge. The clip does not move.
    transform = Affine::Translate(shift, 0) * saved;
    FillOnce(path, paint, opacity, clip);
  }
  transform = saved;
}

void Canvas::Stroke(const Path& path, float width, const Paint& paint, float opacity, const Mask* clip) {
  // Stroke in pixel space so that the width is the same in every direction.
  Path px = path.Transformed(transform);
  // The path is already in pixels, so the width must be brought to pixels too.
  Path outline = StrokePath(px, width * transform.Scale());
  Affine saved = transform;
  // The paint still lives in design space: keep the transform for it, but the outline is
  // already mapped, so rasterise it directly.
  Mask m = Mask::Rasterize(outline, w_, h_);
  FillMask(m, paint, opacity, clip);
  if (wrapX) {
    for (float shift : {-static_cast<float>(w_), static_cast<float>(w_)}) {
      Mask mw = Mask::Rasterize(outline.Transformed(Affine::Translate(shift, 0)), w_, h_);
      // The outline was shifted directly, so this shift serves only the paint lookup in FillMask.
      // Without it, a gradient would not follow the copy.
      transform = Affine::Translate(shift, 0) * saved;
      FillMask(mw, paint, opacity, clip);
      transform = saved;
    }
  }
}

Mask Canvas::Alpha() const {
  Mask m(0, 0, w_, h_);
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) m.Ref(x, y) = px_[static_cast<size_t>(y) * w_ + x].a;
  }
  return m;
}

void Canvas::Draw(const Canvas& src, float x, float y, float opacity) {
  DrawTransformed(src, Affine::Translate(x, y), opacity);
}

// Walks the target pixels and maps each back into the source, so an enlarged or rotated picture
// has no holes. `map` is already in pixels: neither `transform` nor wrapX is used.
void Canvas::DrawTransformed(const Canvas& src, const Affine& map, float opacity) {
  Affine inv = map.Inverse();
  // Bounds of the mapped source.
  Vec2 corners[4] = {map.Apply({0, 0}), map.Apply({static_cast<float>(src.w_), 0}),
                     map.Apply({0, static_cast<float>(src.h_)}),
                     map.Apply({static_cast<float>(src.w_), static_cast<float>(src.h_)})};
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vec2 c : corners) {
    minX = std::min(minX, c.x);
    minY = std::min(minY, c.y);
    maxX = std::max(maxX, c.x);
    maxY = std::max(maxY, c.y);
  }
  int x0 = std::max(0, static_cast<int>(std::floor(minX))), y0 = std::max(0, static_cast<int>(std::floor(minY)));
  int x1 = std::min(w_, static_cast<int>(std::ceil(maxX))), y1 = std::min(h_, static_cast<int>(std::ceil(maxY)));
  auto fetch = [&](int sx, int sy) -> Px {
    // Outside the source counts as transparent, so the blend with it softens the picture's edges.
    if (sx < 0 || sy < 0 || sx >= src.w_ || sy >= src.h_) return {0, 0, 0, 0};
    return src.px_[static_cast<size_t>(sy) * src.w_ + sx];
  };
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Vec2 s = inv.Apply({x + 0.5f, y + 0.5f});
      // Pixel centres lie at half coordinates. A source position of 3.25 becomes 2.75, so pixel 2
      // weighs 0.25 and pixel 3 weighs 0.75.
      float fx = s.x - 0.5f, fy = s.y - 0.5f;
      int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
      float tx = fx - ix, ty = fy - iy;
      Px p00 = fetch(ix, iy), p10 = fetch(ix + 1, iy), p01 = fetch(ix, iy + 1), p11 = fetch(ix + 1, iy + 1);
      auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
      Px p{lerp(lerp(p00.r, p10.r, tx), lerp(p01.r, p11.r, tx), ty),
           lerp(lerp(p00.g, p10.g, tx), lerp(p01.g, p11.g, tx), ty),
           lerp(lerp(p00.b, p10.b, tx), lerp(p01.b, p11.b, tx), ty),
           lerp(lerp(p00.a, p10.a, tx), lerp(p01.a, p11.a, tx), ty)};
      float a = p.a * opacity;
      if (a <= 0) continue;
      Px& d = px_[static_cast<size_t>(y) * w_ + x];
      // The source is already premultiplied, so it is scaled by opacity alone; multiplying by `a`
      // would apply its alpha twice.
      d.r = p.r * opacity + d.r * (1 - a);
      d.g = p.g * opacity + d.g * (1 - a);
      d.b = p.b * opacity + d.b * (1 - a);
      d.a = a + d.a * (1 - a);
    }
  }
}

// Adds colour only to the share of each pixel still uncovered: opaque pixels stay as they are, and
// one with alpha 0.75 takes a quarter of the new colour.
void Canvas::Under(const Mask& m, Color color) {
  for (int y = 0; y < h_; ++y) {
    for (int x = 0; x < w_; ++x) {
      float a = m.At(x, y) * color.a;
      if (a <= 0) continue;
      Px& d = px_[static_cast<size_t>(y) * w_ + x];
      float k = 1 - d.a;
      d.r += color.r * a * k;
      d.g += color.g * a * k;
      d.b += color.b * a * k;
      d.a += a * k;
    }
  }
}

void Canvas::Outline(float radius, Color color) { Under(Alpha().Dilated(radius, w_, h_), color); }

void Canvas::Shadow(float dx, float dy, float blur, Color color) {
  Mask a = Alpha();
  Mask shifted(0, 0, w_, h_);
  for (int y = 0; y < h_; ++y) {
    // The offset is cut to whole pixels towards zero, so 2.7 moves the shadow by 2 and -2.7 by -2.
    for (int x = 0; x < w_; ++x) shifted.Ref(x, y) = a.At(x - static_cast<int>(dx), y - static_cast<int>(dy));
  }
  Under(blur > 0 ? shifted.Blurred(blur, w_, h_) : shifted, color);
}

void Canvas::Glow(float blur, Color color, float strength) {
  Mask g = Alpha().Blurred(blur, w_, h_);
  g.Scale(strength);
  Under(g, color);
}

// Because the channels are premultiplied, transparent pixels bring no colour of their own into the
// blur. Alpha must get the same blur as the colours, or dividing it out later would change the
// hue.
void Canvas::Blur(float radius) {
  // Blur each premultiplied channel with the mask blur.
  for (int ch = 0; ch < 4; ++ch) {
    Mask m(0, 0, w_, h_);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        const Px& p = px_[static_cast<size_t>(y) * w_ + x];
        m.Ref(x, y) = ch == 0 ? p.r : ch == 1 ? p.g : ch == 2 ? p.b : p.a;
      }
    }
    Mask b = m.Blurred(radius, w_, h_);
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) {
        Px& p = px_[static_cast<size_t>(y) * w_ + x];
        float v = b.At(x, y);
        (ch == 0 ? p.r : ch == 1 ? p.g : ch == 2 ? p.b : p.a) = v;
      }
    }
  }
}

void Canvas::FlipHorizontal() {
  for (int y = 0; y < h_; ++y) std::reverse(px_.begin() + static_cast<long>(y) * w_, px_.begin() + static_cast<long>(y + 1) * w_);
}

// The colour channels contain the alpha, so they must shrink with it to keep the straight colour
// the same.
void Canvas::MultiplyAlpha(float s) {
  for (Px& p : px_) {
    p.r *= s;
    p.g *= s;
    p.b *= s;
    p.a *= s;
  }
}

Color Canvas::Pixel(int x, int y) const {
  const Px& p = px_[static_cast<size_t>(y) * w_ + x];
  // Dividing by an alpha this small would be meaningless, so such a pixel reads as transparent
  // black.
  if (p.a <= 1e-6f) return {0, 0, 0, 0};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

bool Canvas::SavePng(const std::string& file, std::string* error) const {
  std::vector<uint8_t> bytes(static_cast<size_t>(w_) * h_ * 4);
  // Rounds to the nearest step and clamps, so values outside 0 to 1 cannot wrap around in a byte.
  auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    const Px& p = px_[i];
    float a = std::clamp(p.a, 0.0f, 1.0f);
    // PNG stores straight colour, so alpha is divided out: r = 0.25 with alpha 0.5 is written as
    // 128 and 128.
    float inv = a > 1e-6f ? 1.0f / a : 0.0f;
    bytes[i * 4 + 0] = a > 0 ? to8(p.r * inv) : 0;
    bytes[i * 4 + 1] = a > 0 ? to8(p.g * inv) : 0;
    bytes[i * 4 + 2] = a > 0 ? to8(p.b * inv) : 0;
    bytes[i * 4 + 3] = to8(a);
  }
  // The surface uses the memory of `bytes` without copying it, so the vector must outlive the
  // surface. RGBA32 means the byte order R, G, B, A on any platform, matching the loop above.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  int rc = IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = IMG_GetError();
    return false;
  }
  return true;
}
