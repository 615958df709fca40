/*
 * Paints the world backgrounds, drifting clouds and menu cards from vector shapes placed with a
 * random generator. Registered painters scale the canvas to a 1920 by 1080 design box and call
 * scenery::Paint, which picks the world's function; that function paints the one layer asked for.
 * Clouds and cards work in canvas pixels instead. Cards paint the three layers again in miniature
 * or a backdrop of their own, then fetch plane sprites through the Producers registry at paint
 * time. Shapes go down back to front, so the order of calls decides what covers what.
 */
#include "Scenery.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Kit.h"
#include "Producers.h"

using namespace kit;

namespace scenery {
namespace {

// Design units, not pixels: the caller's transform maps them to the canvas, so the numbers below
// hold for any output size.
constexpr float W = 1920, H = 1080;

// A ridge across the whole width whose ends meet, filled down to the bottom.
Path Ridge(Rng& r, float base, float amp, int waves, float bottom = H) {
  std::vector<Vec2> pts;
  // Only the phases are random, so two ridges with the same arguments differ in where their crests
  // fall, not in how high they can reach.
  float ph1 = r.Range(0, 6.28f), ph2 = r.Range(0, 6.28f), ph3 = r.Range(0, 6.28f);
  for (int i = 0; i <= 240; ++i) {
    float x = W * i / 240.0f;
    float u = 2 * kPi * x / W;
    // The wave counts must be whole numbers: with waves = 3 the terms run 3, 6 and 15 full cycles
    // over W, so y at x = W equals y at x = 0 and the tile joins. The weights add up to 1.05, so
    // base 800 and amp 40 stay between 758 and 842.
    float y = base + amp * (0.6f * std::sin(u * waves + ph1) + 0.3f * std::sin(u * waves * 2 + ph2) + 0.15f * std::sin(u * waves * 5 + ph3));
    pts.push_back({x, y});
  }
  // The two bottom corners come after the curve, right then left, so the polygon closes without
  // crossing itself.
  pts.push_back({W, bottom});
  pts.push_back({0, bottom});
  return Path::Polygon(pts);
}

void SkyGradient(Canvas& c, std::vector<Paint::Stop> stops) {
  // Before :: the name Paint can only mean the class, so the function scenery::Paint doesn't get
  // in the way. Written as a plain call in this namespace, Paint(...) would find the function
  // instead.
  c.Fill(Path::Rect(0, 0, W, H), Paint::Linear({0, 0}, {0, H}, std::move(stops)));
}

void Sun(Canvas& c, Vec2 at, float r, Color col) {
  // The glow goes first, at four times the radius, so the disc lands on top of it.
  GlowDot(c, at, r * 4, col, 0.5f);
  c.Fill(Path::Circle(at.x, at.y, r), col.Shade(0.5f));
}

// ground is the y of the trunk's foot, and y grows downward, so every height is subtracted from
// it. The trunk reaches 0.7 of size while the crown's middle circle comes down to 0.49, so the
// crown, painted later, hides the trunk's top.
void Tree(Canvas& c, Rng& r, float x, float ground, float size, Color leaf) {
  Color trunk = Color::Hex(0x6b4a32);
  Part(c, Path::Polygon({{x - size * 0.07f, ground}, {x - size * 0.04f, ground - size * 0.7f}, {x + size * 0.04f, ground - size * 0.7f}, {x + size * 0.07f, ground}}), trunk, 2.0f);
  Path crown;
  int puffs = 4 + r.Int(0, 3);
  for (int i = 0; i < puffs; ++i) {
    // Spreads the puffs from pi to 2 pi, the upper half circle when y points down. There are 4 to
    // 6 puffs, so the divisor is at least 3.
    float a = kPi * (1.0f + static_cast<float>(i) / (puffs - 1));
    float px = x + std::cos(a) * size * 0.32f, py = ground - size * 0.85f + std::sin(a) * size * 0.3f;
    crown.Add(Path::Circle(px, py, size * r.Range(0.26f, 0.34f)));
  }
  // A middle circle fills the hollow under the arc of puffs. All circles share one path so that
  // shading and outline treat the crown as a single shape.
  crown.Add(Path::Circle(x, ground - size * 0.85f, size * 0.36f));
  Part(c, crown, leaf, 0, 1.0f);
  OuterLine(c, crown, 2.0f, leaf.Shade(-0.6f));
}

void Pine(Canvas& c, float x, float ground, float size, Color needles, bool snowy) {
  Part(c, Path::Rect(x - size * 0.05f, ground - size * 0.2f, size * 0.1f, size * 0.2f), Color::Hex(0x5a3e2a), 1.6f);
  for (int tier = 0; tier < 3; ++tier) {
    // Tier 0 spans 0.15 to 0.65 of size above the ground and tier 2 spans 0.71 to 1.21, so the
    // tree stands taller than size. Going upward, each tier overlaps the tip of the one below.
    float top = ground - size * (0.45f + tier * 0.28f) - size * 0.2f;
    float half = size * (0.34f - tier * 0.08f);
    float bottom = ground - size * (0.15f + tier * 0.28f);
    Path t = Path::Polygon({{x, top}, {x + half, bottom}, {x - half, bottom}});
    Part(c, t, needles, 1.8f);
    if (snowy) {
      Path cap = Path::Smooth({{x, top}, {x + half * 0.55f, top + (bottom - top) * 0.5f}, {x + half * 0.2f, top + (bottom - top) * 0.42f},
                               {x - half * 0.2f, top + (bottom - top) * 0.52f}, {x - half * 0.55f, top + (bottom - top) * 0.48f}}, 0.6f);
      // Halfway down the triangle its edge is at 0.5 of half, but the cap reaches 0.55, so the
      // mask trims the snow to the tier.
      Mask tm = c.MaskOf(t);
      c.Fill(cap, Color::Hex(0xf4f8fc), 1, &tm);
    }
  }
}

void Building(Canvas& c, Rng& r, float x, float w, float top, float ground, Color wall, Color window) {
  Path b = Path::Rect(x, top, w, ground - top);
  c.Fill(b, Paint::Linear({x, 0}, {x + w, 0}, wall.Shade(0.08f), wall.Shade(-0.1f)));
  Mask bm = c.MaskOf(b);
  // About one column per 22 units and no fewer than two: a wall 70 wide gets 3 windows of 12
  // units, one 150 wide gets 6 of about 16.
  float cols = std::max(2.0f, std::floor(w / 22));
  for (float wy = top + 16; wy < ground - 20; wy += 26) {
    for (int i = 0; i < cols; ++i) {
      float wx = x + 8 + i * (w - 16) / cols;
      // Every window takes a random number, so changing the grid or a wall's size shifts all later
      // draws from r and with them the rest of the layer.
      bool lit = r.Float() < 0.3f;
      c.Fill(Path::Rect(wx, wy, (w - 16) / cols - 6, 14), lit ? window.Shade(0.3f) : window, 0.85f, &bm);
    }
  }
  // Roughly three buildings in ten get a pointed roof with a mast 40 units high.
  if (r.Float() < 0.3f) {
    c.Fill(Path::Polygon({{x + w * 0.3f, top}, {x + w * 0.5f, top - w * 0.6f}, {x + w * 0.7f, top}}), wall);
    c.Stroke(Path::Line({{x + w * 0.5f, top - w * 0.6f}, {x + w * 0.5f, top - w * 0.6f - 40}}), 3, wall);
  }
}

// ---- Central Park ----
void Park(Canvas& c, Layer layer, Rng& r) {
  if (layer == Layer::Sky) {
    SkyGradient(c, {{0, Color::Hex(0x3f8ee0)}, {0.6f, Color::Hex(0x8cc8f2)}, {1, Color::Hex(0xe2f2fb)}});
    Sun(c, {1480, 200}, 70, Color::Hex(0xfff1b8));
    for (int i = 0; i < 7; ++i) {
      float x = r.Range(0, W), y = r.Range(80, 520), w = r.Range(240, 480);
      Path cl = CloudShape(r, x, y, w, w * 0.4f, 5);
      c.Fill(cl, Color{1, 1, 1, 1}, 0.35f);
    }
    return;
  }
  if (layer == Layer::Far) {
    // Skyline beyond the trees, hazy.
    Color wall = Color::Hex(0x9ab8d6), window = Color::Hex(0xb8d0e8);
    // The gap can be negative, so neighbours may overlap by up to 10 units. The step is still at
    // least 60, which keeps the loop moving.
    for (float x = 0; x < W;) {
      float w = r.Range(70, 150), top = r.Range(500, 720);
      Building(c, r, x, w, top, 900, wall, window);
      x += w + r.Range(-10, 14);
    }
    // Aerial haze: the city fades into the sky.
    c.Fill(Path::Rect(0, 420, W, 480), Paint::Linear({0, 420}, {0, 900}, {{0, Color::Hex(0xd8ecfa, 0)}, {0.35f, Color::Hex(0xd8ecfa, 0.35f)}, {1, Color::Hex(0xe2f2fb, 0.7f)}}));
    // The crest stays between 758 and 842, above the buildings' base at 900, so painting the hills
    // after the city and its haze hides where the walls end.
    Path hills = Ridge(r, 800, 40, 3);
    c.Fill(hills, Paint::Linear({0, 760}, {0, H}, Color::Hex(0x7fbf6a), Color::Hex(0x5a9a4e)));
    for (float x = 20; x < W; x += r.Range(60, 110)) {
      float g = 812 + 20 * std::sin(x * 0.01f);
      Path crown = Path::Circle(x, g - 40, r.Range(28, 44));
      crown.Add(Path::Circle(x + 24, g - 30, r.Range(22, 34)));
      c.Fill(crown, Color::Hex(0x5f9f55));
      // A lighter copy shifted up and left gives the crown a lit side.
      c.Fill(crown.Transformed(Affine::Translate(-6, -8)), Color::Hex(0x74b463), 0.6f);
    }
    return;
  }
  // Near: lawns, trees, a path and lamps.
  Path lawn = Ridge(r, 930, 30, 2);
  Part(c, lawn, Color::Hex(0x67b34f), 0);
  OuterLine(c, lawn, 3, Color::Hex(0x3c7a34));
  Path walk = Path::Polygon({{0, 996}, {W, 996}, {W, 1036}, {0, 1036}});
  // The lawn's edge never drops below 961.5, so the walk from 996 to 1036 lies within the mask. A
  // lower base or larger amp could cut pieces out of the walk.
  Mask lm = c.MaskOf(lawn);
  c.Fill(walk, Color::Hex(0xd9c7a0), 1, &lm);
  c.Stroke(Path::Line({{-10, 996}, {W + 10, 996}}), 3, Color::Hex(0xa89470), 1, &lm);
  for (float x = 60; x < W; x += r.Range(180, 300)) {
    // x grows by 180 or more between trees, so this sine acts as a scatter of 10 units either way,
    // not as a visible wave.
    float g = 960 + 10 * std::sin(x);
    Tree(c, r, x, g, r.Range(150, 230), r.Float() < 0.5f ? Color::Hex(0x4f9a44) : Color::Hex(0x5fae4a));
  }
  // 480 is a quarter of W, so the lamps at 200, 680, 1160 and 1640 keep their spacing across the
  // seam: the next would be at 2120, which is 200 in the following tile. The posts end at 996, the
  // walk's upper edge.
  for (float x = 200; x < W; x += 480) {
    Part(c, Path::Rect(x - 4, 880, 8, 116), Color::Hex(0x3a3f4a), 1.6f);
    Part(c, Path::RoundRect(x - 14, 866, 28, 20, 6), Color::Hex(0x3a3f4a), 1.6f);
    c.Fill(Path::RoundRect(x - 9, 870, 18, 12, 4), Color::Hex(0xfff0b0));
  }
  // Flowers.
  for (int i = 0; i < 60; ++i) {
    // This band lies below the walk's lower edge at 1036, so no flower grows on it.
    float x = r.Range(0, W), y = r.Range(1045, 1075);
    Color f = i % 3 == 0 ? Color::Hex(0xff7aa0) : i % 3 == 1 ? Color::Hex(0xfff07a) : kWhite;
    c.Fill(Path::Circle(x, y, 5), f);
    c.Fill(Path::Circle(x, y, 2), Color::Hex(0xe0a030));
  }
}

// ---- Atlantis ----
void Atlantis(Canvas& c, Layer layer, Rng& r) {
  if (layer == Layer::Sky) {
    SkyGradient(c, {{0, Color::Hex(0x35b6d0)}, {0.35f, Color::Hex(0x1a7fa8)}, {1, Color::Hex(0x0a2f55)}});
    // Light rays from the surface.
    for (int i = 0; i < 9; ++i) {
      float x = r.Range(0, W), w = r.Range(40, 120), lean = r.Range(120, 260);
      // The rays lean right and widen downward: a ray 100 wide at the top is 150 wide at the
      // bottom, where its colour has faded to nothing.
      Path ray = Path::Polygon({{x, -10}, {x + w, -10}, {x + w + lean, H * 0.8f}, {x + lean - w * 0.5f, H * 0.8f}});
      c.Fill(ray, Paint::Linear({0, 0}, {0, H * 0.8f}, Color{0.8f, 1, 1, 0.22f}, Color{0.8f, 1, 1, 0}));
    }
    for (int i = 0; i < 80; ++i) {
      float x = r.Range(0, W), y = r.Range(0, H), s = r.Range(1, 3);
      c.Fill(Path::Circle(x, y, s), Color{0.8f, 1, 1, 1}, r.Range(0.15f, 0.4f));
    }
    return;
  }
  if (layer == Layer::Far) {
    Color ruin = Color::Hex(0x1f5f80);
    Path floor = Ridge(r, 820, 40, 2);
    c.Fill(floor, Color::Hex(0x1b5675));
    // Sunken temples: columns and pediments.
    for (float x = 100; x < W; x += r.Range(380, 520)) {
      float base = 800, colH = r.Range(180, 260);
      int cols = 4 + r.Int(0, 2);
      for (int i = 0; i < cols; ++i) {
        // A fifth of the columns are missing, and a quarter of the rest are broken off at 40 to 70
        // percent of their height.
        if (r.Float() < 0.2f) continue;
        float cx = x + i * 44.0f;
        float h = colH * (r.Float() < 0.25f ? r.Range(0.4f, 0.7f) : 1.0f);
        c.Fill(Path::Rect(cx, base - h, 26, h), ruin);
        c.Fill(Path::Rect(cx - 5, base - h - 10, 36, 10), ruin.Shade(0.05f));
      }
      // The pediment uses the full colH even over broken columns. With 4 columns it runs from x -
      // 20 to x + 186 with its peak at x + 88, so its width follows the 44 unit spacing used above
      // and must change with it.
      c.Fill(Path::Polygon({{x - 20, base - colH - 10}, {x + cols * 22.0f, base - colH - 80}, {x + cols * 44.0f + 10, base - colH - 10}}), ruin, 0.9f);
      c.Fill(Path::Rect(x - 30, base - 10, cols * 44.0f + 50, 20), ruin.Shade(0.05f));
    }
    // This veil of water colour goes over the ruins and thickens downward, so the temples sink
    // into the haze at their feet.
    c.Fill(Path::Rect(0, 500, W, 420), Paint::Linear({0, 500}, {0, 920}, Color::Hex(0x1a7fa8, 0), Color::Hex(0x1a6f98, 0.55f)));
    return;
  }
  Path sand = Ridge(r, 960, 35, 3);
  Part(c, sand, Color::Hex(0xd8c08a), 0);
  OuterLine(c, sand, 3, Color::Hex(0x9a7e50));
  // Kelp.
  for (float x = 30; x < W; x += r.Range(90, 170)) {
    float h = r.Range(220, 420), sway = r.Range(-40, 40);
    std::vector<Vec2> pts;
    // At i = 0 both the sine and the sway are zero, which plants the root exactly at x on the
    // sand. The sway grows steadily to its full amount at the tip.
    for (int i = 0; i <= 6; ++i) pts.push_back({x + std::sin(i * 0.9f) * 18 + sway * i / 6.0f, 990 - h * i / 6.0f});
    Path stem = Path::SmoothLine(pts);
    // The wide dark stroke under the narrower light one leaves an edge of 2.5 units on each side.
    c.Stroke(stem, 14, Color::Hex(0x1f6a3a));
    c.Stroke(stem, 9, Color::Hex(0x3aa05a));
    // Starts at 1 so that no leaf grows from the root; odd points carry a leaf to the right, even
    // ones to the left.
    for (size_t i = 1; i < pts.size(); ++i) {
      float dir = i % 2 ? 1.0f : -1.0f;
      Path leaf = Path::Smooth({pts[i], {pts[i].x + dir * 34, pts[i].y - 18}, {pts[i].x + dir * 50, pts[i].y - 8}, {pts[i].x + dir * 22, pts[i].y + 6}}, 0.8f);
      Part(c, leaf, Color::Hex(0x3aa05a), 1.5f, 0.6f);
    }
  }
  // Coral and rocks on the sand.
  for (float x = 0; x < W; x += r.Range(140, 260)) {
    float g = 975;
    Part(c, Path::Smooth({{x - 60, g + 20}, {x - 40, g - 30}, {x + 10, g - 40}, {x + 60, g - 10}, {x + 70, g + 20}}), Color::Hex(0x6a7a8a), 2.0f);
    Color coral = r.Float() < 0.5f ? Color::Hex(0xf06a6a) : Color::Hex(0xf0a04a);
    for (int b = 0; b < 5; ++b) {
      // Negative angles point up. The five branches fan from 36 to 144 degrees, and b = 2 stands
      // straight up with its tip at y = 875.
      float a = -kPi * (0.2f + 0.6f * b / 4.0f);
      Vec2 tip{x + std::cos(a) * 70, g - 30 + std::sin(a) * 70};
      Path branch = Path::SmoothLine({{x, g - 20}, {(x + tip.x) * 0.5f, (g - 20 + tip.y) * 0.5f - 10}, tip});
      c.Stroke(branch, 14, coral.Shade(-0.5f));
      c.Stroke(branch, 10, coral);
      c.Fill(Path::Circle(tip.x, tip.y, 8), coral.Shade(0.2f));
    }
  }
  // Shells and starfish.
  for (int i = 0; i < 14; ++i) {
    float x = r.Range(0, W), y = r.Range(1010, 1060);
    Part(c, Path::Star(x, y, 14, 6, 5, r.Range(0, 1)), Color::Hex(0xff8a5a), 1.5f);
  }
}

// ---- Overearth ----
void Overearth(Canvas& c, Layer layer, Rng& r) {
  if (layer == Layer::Sky) {
    SkyGradient(c, {{0, Color::Hex(0x2a58c0)}, {0.5f, Color::Hex(0x7fa8ec)}, {0.85f, Color::Hex(0xf6d8b8)}, {1, Color::Hex(0xffe8c8)}});
    Sun(c, {420, 760}, 90, Color::Hex(0xfff0c0));
    for (int i = 0; i < 60; ++i) c.Fill(Path::Circle(r.Range(0, W), r.Range(0, 300), r.Range(1, 2.5f)), kWhite, r.Range(0.3f, 0.8f));
    return;
  }
  if (layer == Layer::Far) {
    // Floating islands above a sea of cloud.
    for (float x = 150; x < W; x += r.Range(500, 700)) {
      float y = r.Range(420, 600), w = r.Range(160, 260);
      Path rock = Path::Smooth({{x, y}, {x + w, y}, {x + w * 0.8f, y + w * 0.35f}, {x + w * 0.5f, y + w * 0.7f}, {x + w * 0.25f, y + w * 0.35f}}, 0.6f);
      c.Fill(rock, Paint::Linear({0, y}, {0, y + w * 0.7f}, Color::Hex(0xb8a8c8), Color::Hex(0x8a7aa8)));
      c.Fill(Path::Smooth({{x - 6, y + 4}, {x + w * 0.5f, y - 14}, {x + w + 6, y + 4}, {x + w * 0.5f, y + 12}}), Color::Hex(0x9ad0a0));
      c.Fill(Path::Rect(x + w * 0.45f, y - 60, 20, 56), Color::Hex(0xe8e0f0));
      // The roof is centred on the 20 unit wide tower and overhangs it by 8 on each side.
      c.Fill(Path::Polygon({{x + w * 0.45f - 8, y - 58}, {x + w * 0.45f + 10, y - 90}, {x + w * 0.45f + 28, y - 58}}), Color::Hex(0x8aa8e0));
    }
    Path sea = Ridge(r, 780, 30, 6);
    c.Fill(sea, Paint::Linear({0, 740}, {0, H}, Color::Hex(0xfff4e8), Color::Hex(0xd8c8e0)));
    for (float x = 0; x < W + 100; x += r.Range(90, 150)) {
      float y = 790 + r.Range(-20, 20);
      // The gradient is given in canvas coordinates, so it has to be built from each puff's own y
      // to light every puff from above.
      c.Fill(Path::Circle(x, y, r.Range(50, 90)), Paint::Linear({0, y - 90}, {0, y + 60}, Color::Hex(0xfffaf0), Color::Hex(0xe0d0e4)));
    }
    return;
  }
  Path base = Ridge(r, 960, 25, 4);
  // Ridge and puffs are gathered in one path so the fill, rims and outline work on the whole cloud
  // bank instead of on each circle.
  Path tops;
  tops.Add(base);
  for (float x = -40; x < W + 40; x += r.Range(110, 170)) tops.Add(Path::Circle(x, 960 + r.Range(-10, 20), r.Range(70, 120)));
  c.Fill(tops, Paint::Linear({0, 840}, {0, H}, {{0, Color::Hex(0xffffff)}, {0.5f, Color::Hex(0xf6ecf4)}, {1, Color::Hex(0xd8c4dc)}}));
  Rims(c, tops, 1.0f, 0.6f, 14);
  OuterLine(c, tops, 3, Color::Hex(0xe0b890));
}

// ---- Russia ----
void Russia(Canvas& c, Layer layer, Rng& r) {
  if (layer == Layer::Sky) {
    SkyGradient(c, {{0, Color::Hex(0x6f86a8)}, {0.55f, Color::Hex(0xa8b8cc)}, {1, Color::Hex(0xe8ecf2)}});
    for (int i = 0; i < 8; ++i) {
      float x = r.Range(0, W), y = r.Range(40, 480), w = r.Range(300, 560);
      c.Fill(CloudShape(r, x, y, w, w * 0.35f, 5), Color::Hex(0xdfe4ec), 0.45f);
    }
    return;
  }
  if (layer == Layer::Far) {
    Path peaks;
    std::vector<Vec2> pts;
    // Seventeen points 120 apart: even ones are valleys, odd ones peaks.
    for (int i = 0; i <= 16; ++i) pts.push_back({W * i / 16.0f, (i % 2 == 0) ? r.Range(640, 720) : r.Range(460, 560)});
    // Both ends are valleys with random heights, so they are made equal for the tile to join. This
    // has to happen before the bottom corners are added, while back() is still the last point of
    // the ridge.
    pts.back().y = pts.front().y;
    pts.push_back({W, H});
    pts.push_back({0, H});
    Path mountains = Path::Polygon(pts);
    c.Fill(mountains, Paint::Linear({0, 460}, {0, 800}, Color::Hex(0x8a9ab0), Color::Hex(0x6f7f98)));
    Mask mm = c.MaskOf(mountains);
    // The corners were appended at the end, so odd indices below 16 still name the eight peaks.
    for (int i = 1; i < 16; i += 2) {
      Vec2 top = pts[i];
      // On a steep side the cap is wider than the mountain. With a peak at 460 and a valley at 720
      // the slope is at 612 when 70 units out, while the cap's corner is at 550, so the mask cuts
      // it off.
      c.Fill(Path::Polygon({{top.x, top.y}, {top.x + 70, top.y + 90}, {top.x + 30, top.y + 76}, {top.x, top.y + 100}, {top.x - 36, top.y + 80}, {top.x - 70, top.y + 90}}), Color::Hex(0xf2f6fa), 1, &mm);
    }
    // A distant kremlin of onion domes.
    float kx = 1100;
    Color wall = Color::Hex(0xb0a0a8), dome = Color::Hex(0xc9a04a);
    c.Fill(Path::Rect(kx - 40, 720, 420, 120), wall);
    // Ten battlements 42 apart match the wall's width of 420; each overlaps the wall by 2 units so
    // no gap shows.
    for (int i = 0; i < 10; ++i) c.Fill(Path::Rect(kx - 40 + i * 42.0f, 706, 22, 16), wall);
    // Each tower is its offset from kx, its height above the wall's top and its scale. The offset
    // 120 also selects the red dome below, so moving that tower means changing both places.
    for (auto [dx, h, s] : std::vector<std::tuple<float, float, float>>{{20, 140, 1.0f}, {120, 210, 1.3f}, {220, 160, 1.1f}, {310, 120, 0.9f}}) {
      float x = kx + dx;
      c.Fill(Path::Rect(x - 16 * s, 720 - h, 32 * s, h), wall.Shade(0.05f));
      c.Fill(Path::Smooth({{x, 720 - h - 70 * s}, {x + 24 * s, 720 - h - 30 * s}, {x + 18 * s, 720 - h}, {x - 18 * s, 720 - h}, {x - 24 * s, 720 - h - 30 * s}}, 0.9f),
             dx == 120 ? Color::Hex(0xc04040) : dome);
    }
    Path snow = Ridge(r, 820, 25, 3);
    c.Fill(snow, Paint::Linear({0, 790}, {0, H}, Color::Hex(0xe8eef6), Color::Hex(0xc8d4e2)));
    for (float x = 0; x < W; x += r.Range(30, 60)) {
      float g = 832 + r.Range(-8, 8), s = r.Range(50, 80);
      c.Fill(Path::Polygon({{x, g - s}, {x + s * 0.3f, g}, {x - s * 0.3f, g}}), Color::Hex(0x5a7a78));
      // The snow ends 0.4 of the way down, where the tree is 0.12 s wide to each side, so its
      // edges follow the tree's and no mask is needed.
      c.Fill(Path::Polygon({{x, g - s}, {x + s * 0.12f, g - s * 0.6f}, {x - s * 0.12f, g - s * 0.6f}}), Color::Hex(0xf0f4f8));
    }
    return;
  }
  Path snow = Ridge(r, 950, 30, 2);
  Part(c, snow, Color::Hex(0xf2f6fb), 0);
  OuterLine(c, snow, 3, Color::Hex(0x9aaabe));
  for (float x = 40; x < W; x += r.Range(120, 220)) Pine(c, x, 975 + r.Range(-10, 10), r.Range(200, 300), Color::Hex(0x2f6a5a), true);
  // A wooden fence half buried in snow.
  Mask sm = c.MaskOf(snow);
  // 60 divides W evenly into 32 posts, so the fence carries on across the seam.
  for (float x = 0; x < W; x += 60) {
    Part(c, Path::Rect(x + 20, 995, 12, 60), Color::Hex(0x8a5a3a), 1.5f);
  }
  // Painted after the posts, this strip buries their last 15 units, from 1040 to 1055.
  c.Fill(Path::Rect(0, 1040, W, 40), Color::Hex(0xf2f6fb), 1, &sm);
  Rims(c, snow, 0.8f, 0.4f, 10);
}

}  // namespace

void Paint(Canvas& c, int world, Layer layer, Rng& rng) {
  // Wrapping stays on for the whole layer because many shapes cross the side edges and the box has
  // to tile. The caller's setting is put back afterwards, since the same canvas may go on to draw
  // things that don't tile.
  bool saved = c.wrapX;
  c.wrapX = true;
  switch (world) {
    case 0: Park(c, layer, rng); break;
    case 1: Atlantis(c, layer, rng); break;
    case 2: Overearth(c, layer, rng); break;
    // Any number other than 0, 1 or 2 ends up here, not just 3.
    default: Russia(c, layer, rng); break;
  }
  c.wrapX = saved;
}

}  // namespace scenery

namespace {

// Sizes are shares of the sprite's own canvas, with no design box or wrapping. A higher variant
// gives a fuller shape: variants 1 to 3 make 32, 38 or 44 bubbles in world 1, and pass 5 to 7 to
// CloudShape elsewhere.
void Cloud(Canvas& c, int world, int variant, Rng& r) {
  float w = c.width(), h = c.height();
  if (world == 1) {
    // Under water the drifting "clouds" are bubble shoals.
    for (int i = 0; i < 26 + variant * 6; ++i) {
      float x = r.Range(w * 0.1f, w * 0.9f), y = r.Range(h * 0.15f, h * 0.85f), rad = r.Range(5, 20);
      // The gradient starts up and left of the middle and grows denser outward, which leaves the
      // bubble clear inside with a visible rim.
      c.Fill(Path::Circle(x, y, rad), Paint::Radial({x - rad * 0.3f, y - rad * 0.3f}, rad, Color{0.9f, 1, 1, 0.15f}, Color{0.7f, 0.95f, 1, 0.55f}));
      c.Stroke(Path::Circle(x, y, rad), 1.4f, Color{0.9f, 1, 1, 0.8f});
      c.Fill(Path::Circle(x - rad * 0.35f, y - rad * 0.35f, rad * 0.22f), Color{1, 1, 1, 0.9f});
    }
    return;
  }
  Path cloud = CloudShape(r, w * 0.04f, h * 0.08f, w * 0.92f, h * 0.84f, 4 + variant);
  Color top = world == 2 ? Color::Hex(0xfff8ec) : world == 3 ? Color::Hex(0xe8ecf2) : Color::Hex(0xffffff);
  Color bottom = world == 2 ? Color::Hex(0xf0c8b0) : world == 3 ? Color::Hex(0x9aa6b8) : Color::Hex(0xc8dcf0);
  c.Fill(cloud, Paint::Linear({0, h * 0.2f}, {0, h * 0.95f}, top, bottom));
  Rims(c, cloud, 1.0f, 0.7f, h * 0.08f);
  if (world == 3) {
    // Snowflakes are kept to the lower part of the cloud, in the colder world only.
    for (int i = 0; i < 16; ++i) {
      float x = r.Range(w * 0.15f, w * 0.85f), y = r.Range(h * 0.6f, h * 0.95f);
      c.Fill(Path::Star(x, y, 4, 1.5f, 6, 0), kWhite, 0.9f);
    }
  }
}

// Paints another catalogue sprite through its registered painter.
Canvas PaintOther(const Producers& producers, const std::string& path, Rng& rng) {
  // The path must be in the catalogue, because the entry's size is read straight away. A
  // catalogued path with no registered painter gives back the new canvas with nothing painted on
  // it.
  const AssetCatalog::Sprite* asset = AssetCatalog::FindSprite(path);
  Canvas out(asset->width, asset->height);
  if (const SpritePainter* painter = producers.FindSprite(path)) {
    // Frame 0 of 1 makes Progress() return 0, so an animated sprite shows its opening pose. The
    // caller's rng is passed on and advances with whatever the painter draws.
    SpriteJob job{*asset, 0, 1, rng};
    (*painter)(out, job);
  }
  return out;
}

void Card(Canvas& c, int world, Rng& rng, const Producers& producers) {
  // A framed miniature of the world's three layers.
  float w = c.width(), h = c.height(), pad = 10;
  Canvas art(c.width(), c.height());
  // The scene is fitted to the height and centred, with the sides cropped. For a card of 420 by
  // 290, s is 0.25, the scene is 480 wide against 400 inside the frame, and offset becomes 10 - 40
  // = -30.
  float s = (h - 2 * pad) / 1080.0f;
  float offset = pad - (1920 * s - (w - 2 * pad)) * 0.5f;
  for (scenery::Layer l : {scenery::Layer::Sky, scenery::Layer::Far, scenery::Layer::Near}) {
    // Each layer gets its own generator and costs rng exactly one draw, so changing how one layer
    // uses randomness leaves the other layers and the planes below untouched.
    Rng r(rng.Next());
    art.transform = Affine::Translate(offset, pad) * Affine::Scaling(s, s);
    scenery::Paint(art, world, l, r);
  }
  Path frame = Path::RoundRect(0, 0, w, h, 26);
  c.Fill(frame, Paint::Linear({0, 0}, {0, h}, Color::Hex(0xffe08a), Color::Hex(0xd08a2a)));
  // Keep only the rounded inside of the picture.
  Mask inner = c.MaskOf(Path::RoundRect(pad, pad, w - 2 * pad, h - 2 * pad, 18));
  Mask outside(0, 0, c.width(), c.height());
  for (int y = 0; y < c.height(); ++y) {
    // Soft edges carry over: a pixel covered 0.7 by the window is erased by 0.3.
    for (int x = 0; x < c.width(); ++x) outside.Ref(x, y) = 1.0f - inner.At(x, y);
  }
  // A moment of the world: the player's plane chasing two of the world's enemies.
  const std::string& name = AssetCatalog::Worlds()[static_cast<size_t>(world)];
  Canvas hero = PaintOther(producers, "PlayerSprites/Airplane", rng);
  Canvas foe = PaintOther(producers, "Sprites/Enemy" + name + "2", rng);
  Canvas foe2 = PaintOther(producers, "Sprites/Enemy" + name + "1", rng);
  // Drawn from back to front, with the player last and on top. Positions follow the card's size,
  // but the scales are fixed.
  art.DrawTransformed(foe2, Affine::Translate(w * 0.6f, h * 0.16f) * Affine::Scaling(0.62f, 0.62f));
  art.DrawTransformed(foe, Affine::Translate(w * 0.66f, h * 0.42f) * Affine::Scaling(0.75f, 0.75f));
  art.DrawTransformed(hero, Affine::Translate(w * 0.12f, h * 0.38f) * Affine::Rotation(-0.12f) * Affine::Scaling(0.8f, 0.8f));
  // Erasing comes after the planes so they are cut to the rounded window as well, and before the
  // picture is laid over the frame, which would otherwise be covered.
  art.FillMask(outside, Paint(Color{0, 0, 0, 1}).WithBlend(Paint::Blend::Erase));
  c.Draw(art, 0, 0);
  // Glass sheen and an inner line.
  c.Fill(Path::Polygon({{pad, pad}, {w * 0.45f, pad}, {w * 0.25f, h - pad}, {pad, h - pad}}), Color{1, 1, 1, 1}, 0.08f, &inner);
  c.Stroke(Path::RoundRect(pad, pad, w - 2 * pad, h - 2 * pad, 18), 3, Color::Hex(0x7a4a1a));
  c.Stroke(frame, 3, Color::Hex(0x5a3410));
}

void FfaCard(Canvas& c, Rng& r, const Producers& producers) {
  float w = c.width(), h = c.height();
  Path frame = Path::RoundRect(0, 0, w, h, 26);
  c.Fill(frame, Paint::Linear({0, 0}, {0, h}, Color::Hex(0xff8a8a), Color::Hex(0xb02a3a)));
  Mask inner = c.MaskOf(Path::RoundRect(10, 10, w - 20, h - 20, 18));
  c.Fill(Path::Rect(0, 0, w, h), Paint::Linear({0, 0}, {0, h}, Color::Hex(0x2a1a4a), Color::Hex(0xc04a6a)), 1, &inner);
  // Sunburst and crossing tracers for the free-for-all.
  for (int i = 0; i < 16; ++i) {
    // Sixteen rays start every pi / 8 and are half that wide, so rays and gaps are equal and go
    // once around.
    float a0 = i * kPi / 8, a1 = a0 + kPi / 16;
    c.Fill(Path::Arc(w * 0.5f, h * 0.6f, w, 0, a0, a1), Color{1, 1, 1, 1}, 0.06f, &inner);
  }
  for (int i = 0; i < 9; ++i) {
    float y = r.Range(40, h - 40), x = r.Range(20, w - 160);
    float len = r.Range(80, 160), dir = r.Float() < 0.5f ? 1.0f : -1.0f;
    // dir tilts the tracer: a length of 100 ends 25 units higher for 1 and 25 lower for -1.
    c.Stroke(Path::Line({{x, y}, {x + len, y - dir * len * 0.25f}}), 4, Color::Hex(0xffd27a), 0.8f, &inner);
  }
  c.Fill(Path::Star(w * 0.5f, h * 0.5f, 70, 30, 8, 0.2f), Color::Hex(0xffe07a), 0.9f, &inner);
  c.Fill(Path::Star(w * 0.5f, h * 0.5f, 44, 20, 8, 0.0f), Color::Hex(0xfff8e0), 1, &inner);
  // Everyone against everyone: three skins turning at each other.
  struct Flyer {
    const char* skin;
    float x, y, angle, scale;
    bool flip;
  };
  for (Flyer f : {Flyer{"Hornet", 0.08f, 0.12f, 0.25f, 0.75f, false}, Flyer{"Intercepter", 0.56f, 0.14f, -0.2f, 0.74f, true},
                  Flyer{"Sub", 0.34f, 0.58f, -0.1f, 0.7f, false}}) {
    Canvas plane = PaintOther(producers, std::string("PlayerSprites/") + f.skin, r);
    if (f.flip) plane.FlipHorizontal();
    Canvas layer(c.width(), c.height());
    layer.DrawTransformed(plane, Affine::Translate(w * f.x, h * f.y) * Affine::Rotation(f.angle) * Affine::Scaling(f.scale, f.scale));
    // No mask is used here, so wing tips may reach over the frame, unlike on the world cards. The
    // border lines are stroked afterwards and run across them.
    c.Draw(layer, 0, 0);
  }
  c.Stroke(Path::RoundRect(10, 10, w - 20, h - 20, 18), 3, Color::Hex(0x6a1020));
  c.Stroke(frame, 3, Color::Hex(0x4a0a16));
}

}  // namespace

void RegisterScenery(Producers& p) {
  const auto& worlds = AssetCatalog::Worlds();
  // wi serves both as the index into Worlds() and as the world number in scenery::Paint, so the
  // catalogue's order must match that switch.
  for (int wi = 0; wi < static_cast<int>(worlds.size()); ++wi) {
    const std::string& world = worlds[wi];
    const std::pair<const char*, scenery::Layer> layers[] = {
        {"Sky", scenery::Layer::Sky}, {"Far", scenery::Layer::Far}, {"Near", scenery::Layer::Near}};
    for (const auto& [name, layer] : layers) {
      // A plain copy, because lambdas can't capture structured bindings before C++20.
      scenery::Layer l = layer;
      p.Sprite("Sprites/Background" + world + name, [wi, l](Canvas& c, SpriteJob& job) {
        // Stretches the design box over the sprite's canvas, whatever its size; the transform is
        // reset once the layer is done.
        c.transform = Affine::Scaling(c.width() / 1920.0f, c.height() / 1080.0f);
        scenery::Paint(c, wi, l, job.rng);
        c.transform = {};
      });
    }
    for (int v = 1; v <= 3; ++v) {
      p.Sprite("Sprites/Cloud" + world + std::to_string(v), [wi, v](Canvas& c, SpriteJob& job) { Cloud(c, wi, v, job.rng); });
    }
    // The card painters keep a pointer to this registry and look up planes only when they run.
    // Planes may therefore be registered later than scenery, but p must outlive the painters and
    // stay at the same address.
    const Producers* producers = &p;
    p.Sprite("Sprites/WorldCard" + world, [wi, producers](Canvas& c, SpriteJob& job) { Card(c, wi, job.rng, *producers); });
  }
  const Producers* producers = &p;
  p.Sprite("Sprites/WorldCardFFA", [producers](Canvas& c, SpriteJob& job) { FfaCard(c, job.rng, *producers); });
}
