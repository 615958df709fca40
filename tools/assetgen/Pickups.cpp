// Powerups, the parachuter and coins.
#include <cmath>

#include "Emblems.h"
#include "Kit.h"
#include "Producers.h"

using namespace kit;

namespace {

// A powerup: a glowing glossy bubble in the kind's colour holding its emblem, so the four read
// apart by colour and by shape even at a glance.
void Powerup(Canvas& c, Color rim, void (*emblemFn)(Canvas&)) {
  // Layers go from back to front: glow, bubble, inner ring, emblem, and a highlight that passes
  // over the emblem.
  Fit(c, 100, 100);
  GlowDot(c, {50, 50}, 50, rim, 0.55f);
  Path bubble = Path::Circle(50, 50, 40);
  // The gradient centre sits 6 units above the bubble's centre, so the white spot looks lit from
  // above.
  c.Fill(bubble, Paint::Radial({50, 44}, 42, {{0, kWhite}, {0.7f, rim.Shade(0.55f)}, {1, rim}}));
  c.Stroke(bubble, 4, rim.Shade(-0.35f));
  c.Stroke(Path::Circle(50, 50, 35), 1.5f, kWhite, 0.7f);
  Affine saved = c.transform;
  // Reading right to left, this scales the emblem by 0.62 about (50, 50) and moves it down by 1. A
  // coin of radius 38 shrinks to about 23.6 and stays inside the ring of radius 35.
  c.transform = saved * Affine::Translate(50, 51) * Affine::Scaling(0.62f, 0.62f) * Affine::Translate(-50, -50);
  emblemFn(c);
  c.transform = saved;
  // The angles run from 207 to 270 degrees, clockwise from the right, which places the shine at
  // the upper left. It needs the restored transform, since it is measured against the bubble.
  c.Fill(Path::Arc(50, 50, 34, 28, kPi * 1.15f, kPi * 1.5f), kWhite, 0.75f);
  c.transform = {};
}

// Adapts CoinFace, which takes a position and radius, to the plain function pointer that Powerup
// expects.
void CoinEmblem(Canvas& c) { emblem::CoinFace(c, 50, 50, 38); }

void Parachuter(Canvas& c) {
  Fit(c, 110, 150);
  Color red = Color::Hex(0xe8453a), white = Color::Hex(0xfaf6ee);
  // Canopy with alternating gores.
  Path canopy = Path::Smooth({{6, 52}, {14, 18}, {55, 4}, {96, 18}, {104, 52}, {80, 44}, {55, 48}, {30, 44}}, 0.7f);
  // The white canopy goes down first; the red gores are then painted on it through its mask.
  Part(c, canopy, white);
  Mask cm = c.MaskOf(canopy);
  // Each wedge has its apex above the canopy at (55, -10) and is 20 wide at y = 60. The overshoot
  // is cut off by the mask, so the gores follow the canopy's edge.
  for (float x : {20.0f, 55.0f, 90.0f}) c.Fill(Path::Polygon({{55, -10}, {x - 10, 60}, {x + 10, 60}}), red, 1, &cm);
  Rims(c, canopy, 1.0f, 1.0f, 6);
  c.Stroke(canopy, 1.8f, Color::Hex(0x7a2018));
  // Lines.
  for (float x : {8.0f, 30.0f, 80.0f, 102.0f}) c.Stroke(Path::Line({{x, 48}, {55, 104}}), 1.0f, Color::Hex(0x4a4048));
  // Pilot: flight suit, helmet, goggles, waving arm.
  Color suit = Color::Hex(0x5a8a4a);
  Part(c, Path::RoundRect(46, 112, 8, 26, 4), suit.Shade(-0.2f), 1.4f);
  Part(c, Path::RoundRect(56, 112, 8, 26, 4), suit, 1.4f);
  Part(c, Path::RoundRect(44, 136, 11, 7, 3), Color::Hex(0x3a2a22), 1.2f);
  Part(c, Path::RoundRect(55, 136, 11, 7, 3), Color::Hex(0x3a2a22), 1.2f);
  Part(c, Path::RoundRect(43, 94, 24, 24, 8), suit, 1.6f);
  // The same line is stroked at width 6 and then 4, which leaves a border of 1 unit on either side
  // of the sleeve.
  c.Stroke(Path::SmoothLine({{64, 100}, {76, 92}, {82, 80}}), 6, suit.Shade(-0.6f));
  c.Stroke(Path::SmoothLine({{64, 100}, {76, 92}, {82, 80}}), 4, suit);
  Part(c, Path::Circle(82, 78, 3.5f), Color::Hex(0xf0c8a0), 1.2f);
  c.Stroke(Path::SmoothLine({{46, 100}, {38, 108}, {40, 116}}), 6, suit.Shade(-0.6f));
  c.Stroke(Path::SmoothLine({{46, 100}, {38, 108}, {40, 116}}), 4, suit);
  Part(c, Path::Circle(55, 86, 11), Color::Hex(0xf0c8a0), 1.6f);
  Part(c, Path::Smooth({{43, 86}, {44, 74}, {55, 70}, {66, 74}, {67, 86}, {55, 82}}, 0.6f), Color::Hex(0x8a5a3a), 1.4f);
  Part(c, Path::RoundRect(46, 80, 18, 6, 3), Color::Hex(0x3a6a9a), 1.2f);
  c.Stroke(Path::SmoothLine({{50, 91}, {55, 94}, {60, 91}}), 1.4f, Color::Hex(0x6a3020));
  c.transform = {};
  Finish(c, kInk, 2.0f);
}

// A coin lying flat: a thin gold cylinder seen from slightly above.
void FlatCoin(Canvas& c, float x, float y, float r) {
  // The flattened height sets the viewing angle and t is the visible thickness: r = 24 gives about
  // 10.1 and 6.7.
  float ry = r * 0.42f, t = r * 0.28f;
  // The rectangle and the ellipse wind the same way, so the non-zero fill merges them into one
  // rounded side.
  Path side = Path::Rect(x - r, y, 2 * r, t);
  side.Add(Path::Ellipse(x, y + t, r, ry));
  c.Fill(side, Paint::Linear({x - r, 0}, {x + r, 0}, {{0, Color::Hex(0xa8661a)}, {0.35f, Color::Hex(0xe8a83a)}, {1, Color::Hex(0x8a5410)}}));
  Mask sm = c.MaskOf(side);
  // Puts a ridge in the middle of nine equal strips. The lines reach the lowest point of the rim,
  // so near the left and right edges they overshoot and need the mask.
  for (int i = 0; i < 9; ++i) {
    float sx = x - r + (i + 0.5f) * 2 * r / 9;
    c.Stroke(Path::Line({{sx, y}, {sx, y + t + ry}}), 0.8f, Color::Hex(0x7a4a10), 0.5f, &sm);
  }
  // Drawn after the side so that the face covers the upper part of the ridges.
  Path top = Path::Ellipse(x, y, r, ry);
  c.Fill(top, Paint::Linear({x, y - ry}, {x, y + ry}, Color::Hex(0xfff0a0), Color::Hex(0xe8a830)));
  c.Stroke(Path::Ellipse(x, y, r * 0.74f, ry * 0.74f), 1.2f, Color::Hex(0xc8841a), 0.8f);
  OuterLine(c, side, 1.4f, Color::Hex(0x6a3a08));
  c.Stroke(top, 1.2f, Color::Hex(0x8a5410));
}

void Stack(Canvas& c, float x, float ground, float r, int count) {
  // The sideways shift cycles through -1.6, 0, 1.6, -0.8 and 0.8, giving an uneven stack without
  // random numbers. A step of 0.3 r is slightly more than the coin's 0.28 r thickness, and later
  // coins cover the ones below.
  for (int i = 0; i < count; ++i) FlatCoin(c, x + ((i * 7) % 5 - 2) * 0.8f, ground - i * r * 0.3f, r);
}

void Pile(Canvas& c, int level) {
  Fit(c, 160, 160);
  // Seeded from the level alone, so the scatter does not depend on the job's own generator.
  Rng r(static_cast<uint64_t>(level) * 977);
  if (level == 1) {
    Stack(c, 70, 128, 24, 5);
    emblem::CoinFace(c, 110, 112, 22, 0.8f);
  } else if (level == 2) {
    Stack(c, 48, 134, 22, 4);
    Stack(c, 108, 134, 22, 6);
    // The middle stack stands lower on the picture and is drawn last, so it appears in front of
    // the other two.
    Stack(c, 78, 144, 22, 7);
    emblem::CoinFace(c, 128, 118, 20, 0.7f);
  } else {
    // A heap: rows of flat coins narrowing towards the top, standing coins leaning on it.
    Path heap = Path::Smooth({{8, 150}, {40, 96}, {80, 60}, {120, 96}, {152, 150}}, 0.8f);
    c.Fill(heap, Paint::Linear({0, 60}, {0, 150}, Color::Hex(0xffd24a), Color::Hex(0xb0701a)));
    Mask hm = c.MaskOf(heap);
    for (int i = 0; i < 46; ++i) {
      // The spread grows with depth, following the slopes of the heap: 4.8 to a side at y = 66 and
      // 72 at y = 150. The mask trims coins that still stick out.
      float y = r.Range(66, 150), half = (y - 60) * 0.8f;
      float x = 80 + r.Signed() * half;
      c.Fill(Path::Ellipse(x, y, 11, 4.5f), Color::Hex(0xfff0a0), 1, &hm);
      c.Stroke(Path::Ellipse(x, y, 11, 4.5f), 1.0f, Color::Hex(0x8a5410), 1, &hm);
    }
    OuterLine(c, heap, 1.6f, Color::Hex(0x6a3a08));
    emblem::CoinFace(c, 36, 128, 20, 0.75f);
    emblem::CoinFace(c, 126, 124, 22, 0.6f);
    FlatCoin(c, 80, 142, 22);
    for (int i = 0; i < 5; ++i) {
      // The braces fix the order of the two random draws, x before y; plain function arguments
      // would not guarantee that.
      Vec2 at{r.Range(30, 130), r.Range(40, 110)};
      c.Fill(Path::Star(at.x, at.y, 9, 2.5f, 4, 0), kWhite, 0.95f);
      GlowDot(c, at, 10, Color::Hex(0xfff4c0), 0.7f);
    }
  }
  c.transform = {};
  Finish(c, kInk, 2.0f);
}

}  // namespace

void RegisterPickups(Producers& p) {
  p.Sprite("Sprites/PowerupHealth", [](Canvas& c, SpriteJob&) { Powerup(c, Color::Hex(0xff5a5a), emblem::Cross); });
  p.Sprite("Sprites/PowerupShield", [](Canvas& c, SpriteJob&) { Powerup(c, Color::Hex(0x3ab8ff), emblem::Shield); });
  p.Sprite("Sprites/PowerupNitro", [](Canvas& c, SpriteJob&) { Powerup(c, Color::Hex(0xb05aff), emblem::Bolt); });
  p.Sprite("Sprites/PowerupCoin", [](Canvas& c, SpriteJob&) { Powerup(c, Color::Hex(0xffb81a), CoinEmblem); });
  p.Sprite("Sprites/Parachuter", [](Canvas& c, SpriteJob&) { Parachuter(c); });
  p.Sprite("Sprites/Coin", [](Canvas& c, SpriteJob&) {
    emblem::CoinFace(c, 24, 24, 21);
  });
  p.Sprite("Sprites/CoinSpin", [](Canvas& c, SpriteJob& j) {
    float a = 2 * kPi * j.frame / j.frames;
    // The cosine narrows the coin as it turns, and the floor of 0.12 keeps an edge visible. With 8
    // frames, frame 2 is edge-on at 0.12 and frame 4 is full width again.
    float squash = std::max(0.12f, std::fabs(std::cos(a)));
    emblem::CoinFace(c, 24, 24, 21, squash);
  });
  for (int level = 1; level <= 3; ++level) {
    // Captures level by value, so each callback keeps its own number after the loop has moved on.
    p.Sprite("Sprites/CoinPile" + std::to_string(level), [level](Canvas& c, SpriteJob&) { Pile(c, level); });
  }
}
