/*
 * Paints shaded 2D shapes onto a canvas and computes cloud outlines and tiling noise. Part and
 * Glass share one layering: a vertical gradient across the path's bounds, then Rims for lit and
 * dark edges, then the outline stroke last so it covers the rim's outer edge. Sizes are in path
 * units, and blur and dilation amounts are multiplied by the canvas transform's scale. Fit
 * replaces that transform, so call it before any drawing that depends on it. The noise functions
 * keep no state: equal arguments give equal values.
 */
#include "Kit.h"

#include <algorithm>
#include <cmath>

namespace kit {

// Starts inverted so the first point sets all four sides. A path without points returns that
// inverted box, with x0 greater than x1.
Box BoundsOf(const Path& p) {
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const auto& c : p.contours()) {
    for (const Vec2& v : c) {
      b.x0 = std::min(b.x0, v.x);
      b.y0 = std::min(b.y0, v.y);
      b.x1 = std::max(b.x1, v.x);
      b.y1 = std::max(b.y1, v.y);
    }
  }
  return b;
}

// Lights the top edge and darkens the bottom one by subtracting a shifted copy of the shape from
// itself. Moving the copy down by depth leaves a strip along upward-facing edges; moving it up
// leaves one along the underside.
void Rims(Canvas& c, const Path& p, float gloss, float shade, float depth) {
  Mask body = c.MaskOf(p);
  if (body.Empty()) return;
  float px = depth * c.transform.Scale();
  if (gloss > 0) {
    Mask below = c.MaskOf(p.Transformed(Affine::Translate(0, depth)));
    Mask rim = body;
    rim.Subtract(below);
    Mask soft = rim.Blurred(std::max(1.0f, px * 0.35f), c.width(), c.height());
    // The blur spreads over the silhouette, so this trims it back to the shape.
    soft.Intersect(body);
    c.FillMask(soft, Color{1, 1, 0.94f, 1}, 0.55f * gloss);
  }
  if (shade > 0) {
    Mask above = c.MaskOf(p.Transformed(Affine::Translate(0, -depth * 1.4f)));
    Mask rim = body;
    rim.Subtract(above);
    Mask soft = rim.Blurred(std::max(1.0f, px * 0.5f), c.width(), c.height());
    soft.Intersect(body);
    c.FillMask(soft, Color::Hex(0x1a1030), 0.35f * shade);
  }
}

void Part(Canvas& c, const Path& p, Color base, float line, float gloss) {
  Box b = BoundsOf(p);
  Paint grad = Paint::Linear({0, b.y0}, {0, b.y1},
                             {{0.0f, base.Shade(0.22f)}, {0.45f, base}, {1.0f, base.Shade(-0.30f)}});
  c.Fill(p, grad);
  // Rim depth follows height within limits: 20 units high gives 3.2, while 4 gives 0.64 and is
  // raised to 1.2.
  float depth = std::clamp(b.h() * 0.16f, 1.2f, 6.0f);
  Rims(c, p, gloss, 1.0f, depth);
  if (line > 0) c.Stroke(p, line, base.Shade(-0.62f));
}

// Growing the mask and removing the original leaves a ring wholly outside the shape, so the
// artwork inside stays uncovered.
void OuterLine(Canvas& c, const Path& p, float width, Color color) {
  Mask inside = c.MaskOf(p);
  Mask ring = inside.Dilated(width * c.transform.Scale(), c.width(), c.height());
  ring.Subtract(inside);
  Affine saved = c.transform;
  c.transform = {};
  c.FillMask(ring, color);
  c.transform = saved;
}

void Decal(Canvas& c, const Path& p, Color base, const Mask* clip, float opacity) {
  c.Fill(p, base, opacity, clip);
}

void Glass(Canvas& c, const Path& p, Color tint) {
  Box b = BoundsOf(p);
  c.Fill(p, Paint::Linear({0, b.y0}, {0, b.y1}, {{0, tint.Shade(0.45f)}, {0.5f, tint}, {1, tint.Shade(-0.5f)}}));
  Mask body = c.MaskOf(p);
  // A diagonal reflection band and a glint.
  Path band = Path::Polygon({{b.x0 + b.w() * 0.25f, b.y0 - 2},
                             {b.x0 + b.w() * 0.48f, b.y0 - 2},
                             {b.x0 + b.w() * 0.22f, b.y1 + 2},
                             {b.x0 - b.w() * 0.02f, b.y1 + 2}});
  // The band overshoots the bounds by 2 units at top and bottom, so the body mask, not the band's
  // own ends, cuts it off.
  c.Fill(band, Color{1, 1, 1, 1}, 0.28f, &body);
  Path band2 = Path::Polygon({{b.x0 + b.w() * 0.56f, b.y0 - 2},
                              {b.x0 + b.w() * 0.64f, b.y0 - 2},
                              {b.x0 + b.w() * 0.38f, b.y1 + 2},
                              {b.x0 + b.w() * 0.30f, b.y1 + 2}});
  c.Fill(band2, Color{1, 1, 1, 1}, 0.18f, &body);
  Rims(c, p, 1.2f, 0.8f, std::clamp(b.h() * 0.18f, 1.0f, 4.0f));
  c.Fill(Path::Ellipse(b.x0 + b.w() * 0.7f, b.y0 + b.h() * 0.3f, b.w() * 0.06f + 0.8f, b.h() * 0.07f + 0.6f),
         Color{1, 1, 1, 1}, 0.9f, &body);
  c.Stroke(p, 1.4f, tint.Shade(-0.7f));
}

void Propeller(Canvas& c, float cx, float cy, float rx, float ry, Color blade) {
  c.Fill(Path::Ellipse(cx, cy, rx, ry), Paint::Radial({cx, cy}, ry, blade.WithAlpha(0.05f), blade.WithAlpha(0.28f))
                                            .WithAspect(1.0f));
  for (float dir : {-1.0f, 1.0f}) {
    Path b = Path::Smooth({{cx - rx * 0.5f, cy}, {cx + rx * 0.6f, cy + dir * ry * 0.45f}, {cx + rx * 0.2f, cy + dir * ry * 0.97f},
                           {cx - rx * 0.7f, cy + dir * ry * 0.55f}});
    c.Fill(b, blade, 0.55f);
  }
  c.Stroke(Path::Ellipse(cx, cy, rx, ry), 0.8f, blade.WithAlpha(0.35f));
}

// Paints from the outside in, each smaller disc covering the middle of the last. Three colours at
// r = 30 give radii 30, 20 and 10, so rings[0] is the outermost.
void Roundel(Canvas& c, float cx, float cy, float r, const std::vector<Color>& rings) {
  for (size_t i = 0; i < rings.size(); ++i) {
    float rr = r * (1.0f - static_cast<float>(i) / rings.size());
    c.Fill(Path::Circle(cx, cy, rr), rings[i]);
  }
  c.Stroke(Path::Circle(cx, cy, r), 1.0f, kInk.WithAlpha(0.6f));
}

void Rivets(Canvas& c, Vec2 from, Vec2 to, int count, Color color, float radius) {
  for (int i = 0; i < count; ++i) {
    // Both end points get a rivet; a single one sits midway, which also avoids dividing by zero.
    Vec2 p = Lerp(from, to, count > 1 ? static_cast<float>(i) / (count - 1) : 0.5f);
    c.Fill(Path::Circle(p.x, p.y, radius), color);
  }
}

void Finish(Canvas& c, Color outline, float width) {
  if (width > 0) c.Outline(width, outline);
}

void GlowDot(Canvas& c, Vec2 centre, float radius, Color color, float strength) {
  c.Fill(Path::Circle(centre.x, centre.y, radius),
         Paint::Radial(centre, radius, {{0, color.WithAlpha(strength)}, {0.35f, color.WithAlpha(strength * 0.45f)}, {1, color.WithAlpha(0)}})
             .WithBlend(Paint::Blend::Add));
}

// Uses the smaller ratio to keep proportions, then centres. A 100x100 design on a 200x100 canvas
// with margin 10 gets scale 0.8 and offsets 60 and 10.
void Fit(Canvas& c, float dw, float dh, float margin) {
  float sx = (c.width() - 2 * margin) / dw, sy = (c.height() - 2 * margin) / dh;
  float s = std::min(sx, sy);
  float ox = (c.width() - dw * s) * 0.5f, oy = (c.height() - dh * s) * 0.5f;
  c.transform = Affine::Translate(ox, oy) * Affine::Scaling(s, s);
}

Path CloudShape(Rng& rng, float x, float y, float w, float h, int puffs) {
  Path p;
  // A flat-bottomed base with round puffs along the top, the tallest near the middle.
  p.Add(Path::RoundRect(x + w * 0.06f, y + h * 0.52f, w * 0.88f, h * 0.46f, h * 0.23f));
  for (int i = 0; i < puffs; ++i) {
    float t = (i + 0.5f) / puffs;
    float bump = std::sin(t * kPi);
    // Sized so that the tallest puff, with the largest draws, still tops out inside the box.
    float r = h * (0.18f + 0.16f * bump) * rng.Range(0.85f, 1.15f);
    float px = x + w * (0.1f + 0.8f * t) + rng.Signed() * w * 0.03f;
    // Before the lift, a puff's lowest point is at 0.98h, level with the base's bottom edge (0.52
    // + 0.46). The lift only raises it, keeping the underside flat.
    float py = y + h * 0.98f - r - h * 0.2f * bump * rng.Range(0.8f, 1.1f);
    p.Add(Path::Circle(px, py, r));
  }
  return p;
}

namespace {
// Unsigned arithmetic makes overflow and negative coordinates wrap predictably. The low 24 bits
// fit a float exactly, giving 0 to 1 inclusive.
float Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xffffff) / static_cast<float>(0xffffff);
}
}  // namespace

float Noise(float x, float y, uint32_t seed, float period) {
  int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  float tx = x - xi, ty = y - yi;
  // Wraps x only, so noise tiles horizontally; a period of zero or less turns this off. The second
  // modulo handles negatives: with period 4, -1 becomes 3.
  auto wrap = [&](int v) {
    if (period <= 0) return v;
    int p = static_cast<int>(period);
    return ((v % p) + p) % p;
  };
  float a = Hash(wrap(xi), yi, seed), b = Hash(wrap(xi + 1), yi, seed);
  float c2 = Hash(wrap(xi), yi + 1, seed), d = Hash(wrap(xi + 1), yi + 1, seed);
  // Smoothed weights have zero slope at lattice points, hiding creases between cells.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  return (a + (b - a) * tx) * (1 - ty) + (c2 + (d - c2) * tx) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves, float period) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, seed + i * 31u, period) * amp;
    norm += amp;
    amp *= 0.5f;
    x *= 2;
    y *= 2;
    // Doubles along with x so each octave still repeats over the same original width.
    period *= 2;
  }
  return sum / norm;
}

}  // namespace kit
