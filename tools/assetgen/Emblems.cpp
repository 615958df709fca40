/*
 * Paints pictograms from stacked vector shapes, lowest layer first, so the order of calls inside a
 * function decides what covers what. All but CoinFace use fixed coordinates and ignore the canvas
 * size, so the caller has to set a transform that places and scales the design box beforehand.
 * CoinFace takes its centre, radius and squash as arguments instead, and it is the one function
 * that changes the canvas transform itself, restoring it before it returns. Nothing is remembered
 * between calls.
 */
#include "Emblems.h"

#include <cmath>

#include "Kit.h"

using namespace kit;

namespace emblem {

void Cross(Canvas& c) {
  Path p = Path::RoundRect(37, 16, 26, 68, 6);
  p.Add(Path::RoundRect(16, 37, 68, 26, 6));
  Color red = Color::Hex(0xf0413a);
  c.Fill(p, Paint::Linear({0, 16}, {0, 84}, red.Shade(0.25f), red.Shade(-0.2f)));
  Rims(c, p, 1.2f, 0.8f, 5);
  OuterLine(c, p, 2.2f, red.Shade(-0.65f));
}

void Shield(Canvas& c) {
  Path s = Path::Smooth({{50, 12}, {80, 22}, {78, 52}, {50, 88}, {22, 52}, {20, 22}}, 0.5f);
  Color blue = Color::Hex(0x3ab0f0);
  Part(c, s, blue, 2.4f);
  Path inner = Path::Smooth({{50, 22}, {70, 29}, {69, 51}, {50, 76}, {31, 51}, {30, 29}}, 0.5f);
  c.Fill(inner, Paint::Linear({0, 22}, {0, 76}, Color::Hex(0xc8f0ff), Color::Hex(0x6fd0ff)));
  Mask im = c.MaskOf(inner);
  // The rectangle is larger than the panel; the mask trims it so that just the right half is
  // tinted, which gives the shield a fold down the middle.
  c.Fill(Path::Rect(50, 10, 30, 80), blue.Shade(0.1f), 0.5f, &im);
  c.Fill(Path::Star(50, 48, 14, 6, 5, 0), kWhite);
}

void Bolt(Canvas& c) {
  Path b = Path::Polygon({{58, 8}, {24, 54}, {46, 54}, {38, 92}, {78, 40}, {54, 40}, {66, 8}});
  Color y = Color::Hex(0xffc828);
  c.Fill(b, Paint::Linear({0, 8}, {0, 92}, Color::Hex(0xfff0a0), Color::Hex(0xff8a1a)));
  Rims(c, b, 1.0f, 0.8f, 4);
  OuterLine(c, b, 2.4f, y.Shade(-0.7f));
}

// A squash of 1 shows the coin face on; smaller values narrow it sideways, as if it were turning.
void CoinFace(Canvas& c, float cx, float cy, float r, float squash) {
  Color gold = Color::Hex(0xf6c233);
  Path edge = Path::Ellipse(cx, cy, r * squash, r);
  c.Fill(edge, Paint::Linear({cx, cy - r}, {cx, cy + r}, Color::Hex(0xffe27a), Color::Hex(0xc8841a)));
  Path face = Path::Ellipse(cx, cy, r * 0.78f * squash, r * 0.78f);
  c.Fill(face, Paint::Linear({cx, cy - r}, {cx, cy + r}, Color::Hex(0xfff0a0), gold.Shade(-0.15f)));
  // On a nearly edge-on coin the star would be a sliver, so it is left out at 0.25 and below.
  if (squash > 0.25f) {
    Affine saved = c.transform;
    // Read from right to left: move the centre to the origin, narrow x, move back, then apply the
    // caller's placement. With cx = 50 and squash 0.5, x = 60 lands on 55.
    c.transform = saved * Affine::Translate(cx, cy) * Affine::Scaling(squash, 1) * Affine::Translate(-cx, -cy);
    c.Fill(Path::Star(cx, cy, r * 0.48f, r * 0.2f, 5, 0), gold.Shade(-0.3f));
    c.Fill(Path::Star(cx - r * 0.04f, cy - r * 0.05f, r * 0.44f, r * 0.18f, 5, 0), Color::Hex(0xfff4c0));
    // The edge path already contains the squash, so the transform must be restored before the rim
    // is drawn or it would be narrowed twice.
    c.transform = saved;
  }
  Rims(c, edge, 1.0f, 0.6f, r * 0.12f);
  // Coins with a radius below about 17 get the minimum width of 1.2.
  c.Stroke(edge, std::max(1.2f, r * 0.07f), Color::Hex(0x8a5410));
  c.Fill(Path::Ellipse(cx - r * 0.35f * squash, cy - r * 0.45f, r * 0.12f * squash, r * 0.07f), kWhite, 0.9f);
}

void Radar(Canvas& c) {
  Path dish = Path::Circle(50, 50, 36);
  c.Fill(dish, Paint::Radial({50, 50}, 36, Color::Hex(0x1e6a3a), Color::Hex(0x0c3a22)));
  for (float r : {12.0f, 24.0f}) c.Stroke(Path::Circle(50, 50, r), 1.4f, Color::Hex(0x5fe08a), 0.6f);
  c.Stroke(Path::Line({{14, 50}, {86, 50}}), 1.2f, Color::Hex(0x5fe08a), 0.5f);
  c.Stroke(Path::Line({{50, 14}, {50, 86}}), 1.2f, Color::Hex(0x5fe08a), 0.5f);
  c.Fill(Path::Arc(50, 50, 35, 0, -kPi * 0.5f, -kPi * 0.1f), Paint::Linear({50, 15}, {84, 44}, Color::Hex(0x9affb0, 0.0f), Color::Hex(0x9affb0, 0.7f)));
  c.Fill(Path::Circle(66, 36, 3.5f), Color::Hex(0xfff07a));
  c.Fill(Path::Circle(36, 62, 3), Color::Hex(0xff7a6a));
  // The bezel comes after the grid and covers the ends of the cross lines, which run right up to
  // the dish's edge.
  c.Stroke(dish, 4, Color::Hex(0xa8b0bc));
  c.Stroke(Path::Circle(50, 50, 38), 1.6f, kInk);
}

void Pistol(Canvas& c) {
  Color steel = Color::Hex(0x7a8494);
  Part(c, Path::Polygon({{30, 50}, {44, 50}, {40, 84}, {24, 84}}), Color::Hex(0x8a5a3a), 2.0f);
  Part(c, Path::RoundRect(18, 32, 66, 20, 4), steel, 2.0f);
  Part(c, Path::Rect(78, 36, 10, 10), steel.Shade(-0.3f), 1.6f);
  c.Stroke(Path::SmoothLine({{44, 52}, {50, 62}, {44, 64}}), 2.4f, kInk);
  for (float x : {28.0f, 34.0f, 40.0f}) c.Stroke(Path::Line({{x, 35}, {x, 42}}), 1.2f, steel.Shade(-0.5f));
}

void Minigun(Canvas& c) {
  Color steel = Color::Hex(0x7a8494);
  for (int i = 0; i < 3; ++i) Part(c, Path::RoundRect(38, 34 + i * 9.0f, 52, 8, 4), steel.Shade(i == 1 ? 0.1f : -0.15f), 1.6f);
  // Drawn after the barrels, the clamp hides their right ends at x = 90.
  Part(c, Path::RoundRect(84, 32, 8, 32, 3), steel.Shade(-0.3f), 1.6f);
  Part(c, Path::RoundRect(12, 30, 32, 36, 8), Color::Hex(0x4a5260), 2.0f);
  Part(c, Path::RoundRect(22, 64, 14, 18, 4), Color::Hex(0x8a5a3a), 1.6f);
  Part(c, Path::RoundRect(50, 30, 6, 36, 2), Color::Hex(0xe0b040), 1.4f);
}

void Cannon(Canvas& c) {
  Part(c, Path::Circle(30, 70, 16), Color::Hex(0x8a5a3a), 2.0f);
  c.Fill(Path::Circle(30, 70, 5), Color::Hex(0x4a3020));
  Path barrel = Path::Polygon({{20, 58}, {84, 34}, {90, 48}, {28, 72}});
  Part(c, barrel, Color::Hex(0x3a3c46), 2.0f);
  Part(c, Path::Ellipse(87, 41, 6, 9), Color::Hex(0x2a2a32), 1.6f);
  Part(c, Path::Circle(62, 80, 9), Color::Hex(0x2a2a32), 1.6f);
  c.Fill(Path::Circle(59, 77, 2.5f), kWhite, 0.7f);
}

void Lock(Canvas& c) {
  c.Stroke(Path::SmoothLine({{34, 48}, {34, 30}, {50, 18}, {66, 30}, {66, 48}}), 13, Color::Hex(0x5a5f6a));
  // The same curve stroked at 13 and then at 8 leaves a dark edge 2.5 wide on both sides. The body
  // that follows covers the open ends of the shackle.
  c.Stroke(Path::SmoothLine({{34, 48}, {34, 30}, {50, 18}, {66, 30}, {66, 48}}), 8, Color::Hex(0xb8c0cc));
  Path body = Path::RoundRect(22, 44, 56, 42, 8);
  Part(c, body, Color::Hex(0xf0b43a), 2.2f);
  c.Fill(Path::Circle(50, 60, 6), Color::Hex(0x5a3a10));
  c.Fill(Path::Polygon({{46, 62}, {54, 62}, {56, 76}, {44, 76}}), Color::Hex(0x5a3a10));
}

void Check(Canvas& c) {
  Path p = Path::Polygon({{18, 52}, {30, 40}, {44, 54}, {74, 22}, {86, 34}, {44, 78}});
  c.Fill(p, kWhite);
  OuterLine(c, p, 2.4f, Color::Hex(0x1f6a2a));
}

}  // namespace emblem
