// Enemy aircraft (three per world), bosses and birds. Drawn facing right in a design box and
// mirrored at the end, since enemies fly in from the right.
#include <cmath>
#include <functional>

#include "Kit.h"
#include "Producers.h"

using namespace kit;

namespace {

using DrawFn = std::function<void(Canvas&, Rng&, bool overlay)>;

// Reusable bits.
void SharkMouth(Canvas& c, float x, float y, float w, float h, const Mask* clip) {
  // Here x is the corner at the nose and the mouth runs left from it by w, which suits aircraft
  // drawn facing right. The clip mask trims whatever hangs over the fuselage.
  Path mouth = Path::Smooth({{x, y}, {x - w * 0.5f, y - h * 0.2f}, {x - w, y + h * 0.1f}, {x - w * 0.5f, y + h}, {x, y + h * 0.7f}}, 0.6f);
  c.Fill(mouth, Color::Hex(0x8a1f2a), 1, clip);
  for (int i = 0; i < 5; ++i) {
    // Five teeth sit at 15 to 83 percent of the mouth's width. They are 5 units wide whatever w
    // is: at w = 30 the spacing is 5.1, so they nearly touch, while at 70 there are gaps.
    float tx = x - w * (0.15f + 0.17f * i);
    c.Fill(Path::Polygon({{tx - 2.5f, y + h * 0.05f}, {tx + 2.5f, y + h * 0.05f}, {tx, y + h * 0.4f}}), kWhite, 1, clip);
    c.Fill(Path::Polygon({{tx - 2.5f, y + h * 0.85f}, {tx + 2.5f, y + h * 0.85f}, {tx, y + h * 0.5f}}), kWhite, 1, clip);
  }
  // The outline goes on last so that it covers the bases of the teeth.
  c.Stroke(mouth, 1.2f, kInk, 0.9f, clip);
}

void AngryEye(Canvas& c, float x, float y, float r, Color iris) {
  Part(c, Path::Circle(x, y, r), kWhite, 1.0f, 0.4f);
  // Iris and pupil are shifted to the right, so the eye looks towards the nose.
  c.Fill(Path::Circle(x + r * 0.25f, y + r * 0.1f, r * 0.55f), iris);
  c.Fill(Path::Circle(x + r * 0.3f, y + r * 0.1f, r * 0.28f), kInk);
  // The lower edge of the brow drops from left to right, towards the nose, and cuts off the top of
  // the eye; that slope makes the scowl. It has to be drawn after the eyeball.
  c.Fill(Path::Polygon({{x - r * 1.3f, y - r * 1.2f}, {x + r * 1.3f, y - r * 0.3f}, {x + r * 1.3f, y - r * 1.4f}}), kInk);
}

void Star(Canvas& c, float x, float y, float r) {
  // A white star 1.2 units larger lies beneath and shows as a border around the red one.
  c.Fill(Path::Star(x, y, r + 1.2f, (r + 1.2f) * 0.45f, 5, 0), kWhite);
  c.Fill(Path::Star(x, y, r, r * 0.45f, 5, 0), Color::Hex(0xd8262d));
}

// ---- Overworld: the park's bandits, olive and rust ----

void Overworld1(Canvas& c, Rng&, bool overlay) {
  Color rust = Color::Hex(0xb5523a), tan = Color::Hex(0xd9b77e);
  // DrawFacingLeft calls every aircraft function twice. This branch serves the second call, made
  // after the outline has been added, so the propeller gets no ink line. The early return keeps
  // the body from being painted over the finished outline.
  if (overlay) {
    Propeller(c, 182, 54, 4, 32);
    return;
  }
  Part(c, Path::RoundRect(70, 22, 90, 9, 4.5f), rust.Shade(-0.2f));
  // The struts are drawn before the fuselage, which then hides their lower ends.
  c.Stroke(Path::Line({{92, 30}, {96, 50}}), 2.2f, Color::Hex(0x4b3a2a));
  c.Stroke(Path::Line({{138, 30}, {136, 50}}), 2.2f, Color::Hex(0x4b3a2a));
  Part(c, Path::Smooth({{26, 48}, {16, 24}, {28, 22}, {48, 46}}, 0.6f), rust);
  Path body = Path::Smooth({{170, 48}, {140, 42}, {100, 44}, {56, 48}, {22, 48}, {20, 58}, {56, 64}, {100, 68}, {146, 66}, {172, 62}});
  Part(c, body, tan);
  // With a mask of the fuselage, the paint bands below can be plain oversized rectangles; the mask
  // cuts them to the curved shape. Change the body path and the markings follow by themselves.
  Mask bm = c.MaskOf(body);
  c.Fill(Path::Rect(150, 30, 40, 50), rust, 1, &bm);
  c.Fill(Path::Rect(20, 52, 160, 4), rust.Shade(-0.2f), 1, &bm);
  Rims(c, body, 0.8f, 0.8f, 4);
  c.Fill(Path::Ellipse(118, 44, 12, 4), Color::Hex(0x3a2a22));
  Part(c, Path::Smooth({{110, 44}, {116, 34}, {124, 34}, {128, 44}}), Color::Hex(0x6b4a3a), 1.2f);
  Part(c, Path::Circle(120, 32, 4.5f), Color::Hex(0xe0b090), 1.0f);
  // The lower wing comes after the body because it is on the near side.
  Part(c, Path::RoundRect(66, 62, 96, 9, 4.5f), rust);
  Part(c, Path::Smooth({{18, 54}, {48, 53}, {50, 58}, {20, 60}}), rust);
  Part(c, Path::Smooth({{168, 46}, {180, 50}, {182, 56}, {168, 62}}, 0.8f), Color::Hex(0x9aa3b0));
  c.Stroke(Path::Line({{120, 70}, {116, 82}}), 2.0f, Color::Hex(0x4b3a2a));
  Part(c, Path::Circle(116, 84, 5), Color::Hex(0x2e2a36), 1.0f);
}

void Overworld2(Canvas& c, Rng&, bool overlay) {
  Color olive = Color::Hex(0x7a8a3a), belly = Color::Hex(0xc9c3a0);
  if (overlay) {
    Propeller(c, 186, 54, 4, 36);
    return;
  }
  // The far wing is painted first and darkened, so the body overlaps its root and it reads as
  // being further away.
  Part(c, Path::Smooth({{90, 56}, {136, 52}, {144, 56}, {132, 60}, {92, 62}}), olive.Shade(-0.35f));
  Part(c, Path::Smooth({{28, 50}, {14, 22}, {28, 20}, {56, 48}}, 0.6f), olive);
  Path body = Path::Smooth({{176, 52}, {150, 40}, {110, 38}, {60, 44}, {22, 48}, {20, 60}, {60, 66}, {110, 72}, {154, 70}, {178, 62}});
  Part(c, body, olive);
  Mask bm = c.MaskOf(body);
  // The belly shape hangs well below the fuselage on purpose; the mask supplies the lower edge, so
  // just the upper curve matters.
  c.Fill(Path::Smooth({{176, 60}, {120, 62}, {60, 60}, {20, 58}, {40, 72}, {120, 80}, {176, 72}}), belly, 1, &bm);
  SharkMouth(c, 178, 56, 30, 12, &bm);
  Rims(c, body, 0.8f, 0.9f, 4);
  AngryEye(c, 154, 50, 4, Color::Hex(0xd03a2a));
  Glass(c, Path::Smooth({{104, 40}, {114, 30}, {132, 30}, {140, 40}}), Color::Hex(0x3d5f7a));
  Part(c, Path::Smooth({{92, 62}, {142, 60}, {152, 64}, {138, 70}, {96, 72}}), olive);
  Star(c, 120, 66, 0.01f);
  Part(c, Path::Smooth({{18, 54}, {50, 53}, {52, 58}, {20, 60}}), olive);
  c.Fill(Path::Circle(78, 56, 6), Color::Hex(0xe8d24a));
  c.Fill(Path::Circle(78, 56, 3), Color::Hex(0x2e2a36));
}

void Overworld3(Canvas& c, Rng&, bool overlay) {
  // A heavy brute: a fat radial-engined fuselage with a gunner in a bubble turret.
  Color green = Color::Hex(0x4f6b3a), yellow = Color::Hex(0xf0c23a), steel = Color::Hex(0x8d93a3), belly = Color::Hex(0xb8b48a);
  if (overlay) {
    Propeller(c, 196, 62, 5, 44);
    return;
  }
  Part(c, Path::Smooth({{96, 64}, {150, 58}, {160, 62}, {150, 68}, {100, 70}}), green.Shade(-0.35f));
  Part(c, Path::Smooth({{30, 58}, {16, 24}, {34, 20}, {66, 54}}, 0.6f), green);
  Path body = Path::Smooth({{186, 60}, {170, 40}, {120, 34}, {70, 44}, {26, 54}, {24, 68}, {70, 80}, {120, 88}, {172, 84}}, 0.8f);
  Part(c, body, green);
  Mask bm = c.MaskOf(body);
  c.Fill(Path::Smooth({{186, 70}, {130, 74}, {70, 72}, {24, 64}, {50, 86}, {130, 98}, {186, 84}}), belly, 0.9f, &bm);
  c.Fill(Path::Rect(40, 56, 150, 4), yellow, 0.9f, &bm);
  Rims(c, body, 0.8f, 0.9f, 6);
  Rivets(c, {90, 42}, {90, 84}, 7, green.Shade(-0.45f), 1.0f);
  Rivets(c, {140, 38}, {140, 86}, 8, green.Shade(-0.45f), 1.0f);
  // Big yellow cowling with exhaust stubs.
  Part(c, Path::Smooth({{170, 40}, {188, 44}, {194, 62}, {188, 80}, {170, 84}, {164, 62}}, 0.8f), yellow);
  // The stubs straddle the rear edge of the cowling and must follow it to stay visible.
  for (float y : {50.0f, 62.0f, 74.0f}) Part(c, Path::RoundRect(160, y - 2, 10, 4, 2), Color::Hex(0x3a3540), 0.8f);
  Part(c, Path::Smooth({{190, 54}, {200, 58}, {202, 62}, {200, 66}, {190, 70}}, 0.8f), steel);
  // Pilot canopy and the gunner's bubble with its gun.
  Glass(c, Path::Smooth({{128, 38}, {138, 26}, {156, 28}, {162, 40}}), Color::Hex(0x3d5f7a));
  // The gun barrel is drawn before the turret, which covers the end that sits inside it.
  c.Stroke(Path::Line({{92, 28}, {60, 20}}), 4.0f, Color::Hex(0x3a3540));
  Part(c, Path::Smooth({{78, 42}, {82, 26}, {100, 22}, {112, 30}, {112, 42}}, 0.7f), steel.Shade(-0.1f));
  // The glass is slightly smaller than the steel shape beneath it, and the steel left showing
  // forms the frame.
  Glass(c, Path::Smooth({{84, 40}, {88, 30}, {100, 27}, {108, 33}, {108, 40}}, 0.7f), Color::Hex(0x3d5f7a));
  // Near wing with a bomb and a roundel-star.
  Part(c, Path::Smooth({{96, 74}, {156, 70}, {166, 76}, {150, 84}, {100, 86}}), green);
  Part(c, Path::RoundRect(112, 86, 30, 9, 4.5f), Color::Hex(0x3a3540), 1.2f);
  c.Fill(Path::Polygon({{112, 86}, {104, 82}, {104, 99}, {112, 95}}), Color::Hex(0x3a3540));
  Roundel(c, 58, 50, 7, {Color::Hex(0x2e2a36), yellow, Color::Hex(0x2e2a36)});
  Part(c, Path::Smooth({{20, 62}, {56, 61}, {58, 66}, {22, 68}}), green);
}

void BossOverworld(Canvas& c, Rng&, bool overlay) {
  Color hull = Color::Hex(0x8c9a6a), band = Color::Hex(0xb5523a), gond = Color::Hex(0x6b4a3a), steel = Color::Hex(0x8d93a3);
  if (overlay) {
    // The propeller centres match the engine pods drawn in the first pass at x = 96 and 356; move
    // both together.
    Propeller(c, 96, 252, 6, 34);
    Propeller(c, 356, 252, 6, 34);
    return;
  }
  // Fins.
  Part(c, Path::Polygon({{70, 120}, {20, 40}, {60, 40}, {120, 110}}), band);
  Part(c, Path::Polygon({{70, 170}, {20, 250}, {60, 250}, {120, 180}}), band);
  // Envelope.
  Path env = Path::Smooth({{460, 150}, {430, 80}, {330, 46}, {200, 46}, {90, 80}, {40, 146}, {90, 210}, {200, 240}, {330, 240}, {430, 212}});
  Part(c, env, hull);
  Mask em = c.MaskOf(env);
  // Seven curved seams at x = 100 to 400 start above the envelope and end below it. The mask trims
  // them, and their bend makes the hull look round.
  for (int i = 0; i < 7; ++i) {
    float x = 100 + i * 50.0f;
    c.Stroke(Path::SmoothLine({{x + 10, 30}, {x, 145}, {x + 10, 260}}), 1.6f, hull.Shade(-0.45f), 0.7f, &em);
  }
  c.Fill(Path::Rect(0, 128, 480, 30), band, 1, &em);
  c.Fill(Path::Rect(0, 134, 480, 4), Color::Hex(0xf0c23a), 1, &em);
  Rims(c, env, 1.0f, 1.0f, 18);
  // Angry face on the nose.
  AngryEye(c, 410, 110, 16, Color::Hex(0xe04a2a));
  SharkMouth(c, 452, 170, 70, 30, &em);
  // Gondola with guns.
  Part(c, Path::Smooth({{150, 236}, {330, 236}, {320, 278}, {160, 278}}, 0.4f), gond);
  for (int i = 0; i < 5; ++i) Glass(c, Path::RoundRect(176 + i * 30.0f, 246, 18, 14, 4), Color::Hex(0x3d5f7a));
  for (float x : {96.0f, 356.0f}) {
    // The left strut leans right by 60 and the right one leans left by 40, so they meet the
    // gondola at x = 156 and 316, inside its top edge of 150 to 330.
    c.Stroke(Path::Line({{x + (x < 200 ? 60 : -40), 236}, {x, 252}}), 5, steel.Shade(-0.4f));
    Part(c, Path::Smooth({{x - 30, 244}, {x, 240}, {x + 6, 252}, {x, 264}, {x - 30, 260}}), steel);
  }
  // Turrets on top.
  for (float x : {220.0f, 320.0f}) {
    Part(c, Path::RoundRect(x - 16, 40, 40, 12, 5), steel, 1.4f);
    Part(c, Path::Rect(x + 20, 42, 30, 6), Color::Hex(0x3a3540), 1.2f);
    // The dome reaches x + 22 and the barrel begins at x + 20, so drawing the dome last hides the
    // joint.
    Part(c, Path::Ellipse(x + 4, 40, 18, 12), steel.Shade(0.1f));
  }
  Rivets(c, {160, 268}, {320, 268}, 12, gond.Shade(-0.5f), 1.4f);
}

// ---- Atlantis: teal, coral and glowing eyes under water ----

void Atlantis1(Canvas& c, Rng&, bool overlay) {
  Color teal = Color::Hex(0x2fa39a), coral = Color::Hex(0xf06a5a);
  if (overlay) {
    // The glow lies over the red eye near the nose. It belongs to the overlay pass so that its
    // soft edge is not taken for part of the silhouette when the outline is made.
    GlowDot(c, {170, 56}, 18, Color::Hex(0xff5050), 0.9f);
    // This propeller is at the tail, the left end of the design box, pushing the craft forward.
    Propeller(c, 14, 56, 3, 20);
    return;
  }
  Part(c, Path::Polygon({{40, 44}, {24, 24}, {40, 26}, {60, 44}}), coral);
  Part(c, Path::Polygon({{40, 66}, {24, 88}, {40, 86}, {60, 66}}), coral);
  Path body = Path::Smooth({{184, 56}, {170, 36}, {120, 30}, {60, 36}, {24, 48}, {20, 64}, {60, 76}, {120, 82}, {170, 76}});
  Part(c, body, teal);
  Mask bm = c.MaskOf(body);
  // The dark bands run past the hull at top and bottom and are cut to it by the mask.
  c.Fill(Path::Rect(60, 20, 8, 80), teal.Shade(-0.3f), 1, &bm);
  c.Fill(Path::Rect(112, 20, 8, 80), teal.Shade(-0.3f), 1, &bm);
  Rims(c, body, 1.0f, 0.9f, 5);
  Part(c, Path::Circle(166, 56, 12), Color::Hex(0x2a2d37), 1.2f);
  c.Fill(Path::Circle(168, 56, 7), Color::Hex(0xff3b3b));
  c.Fill(Path::Circle(170, 54, 2.5f), Color::Hex(0xffe0d0));
  Part(c, Path::Polygon({{22, 52}, {14, 50}, {14, 62}, {22, 60}}), Color::Hex(0x4a4f5c), 1.0f);
  Part(c, Path::Smooth({{84, 32}, {90, 20}, {110, 20}, {116, 32}}, 0.6f), teal.Shade(0.1f));
  c.Stroke(Path::Line({{100, 20}, {100, 8}}), 1.6f, Color::Hex(0x4a4f5c));
  c.Fill(Path::Circle(100, 8, 2.5f), coral);
}

void Atlantis2(Canvas& c, Rng&, bool overlay) {
  Color purple = Color::Hex(0x5b57a8), belly = Color::Hex(0xb9c6e8), glow = Color::Hex(0x5ff7ff);
  if (overlay) {
    // The two glows sit on the eye at (150, 50) and on the pod whose centre is (40, 60), both
    // painted in the first pass, so the coordinates have to agree.
    GlowDot(c, {150, 50}, 12, glow, 0.8f);
    GlowDot(c, {40, 60}, 14, glow, 0.6f);
    return;
  }
  // Far wing.
  Part(c, Path::Smooth({{120, 52}, {100, 20}, {70, 6}, {60, 14}, {80, 50}}, 0.7f), purple.Shade(-0.35f));
  // Whip tail.
  c.Stroke(Path::SmoothLine({{50, 60}, {30, 62}, {14, 58}, {2, 62}}), 3.0f, purple.Shade(-0.3f));
  Path body = Path::Smooth({{176, 56}, {160, 44}, {110, 42}, {60, 50}, {46, 60}, {60, 68}, {110, 74}, {160, 70}});
  Part(c, body, purple);
  Mask bm = c.MaskOf(body);
  c.Fill(Path::Rect(40, 62, 150, 20), belly, 0.9f, &bm);
  Rims(c, body, 1.0f, 0.8f, 4);
  // Cephalic horns.
  Part(c, Path::Smooth({{170, 50}, {188, 44}, {194, 48}, {176, 56}}), purple);
  Part(c, Path::Smooth({{170, 62}, {188, 70}, {194, 66}, {176, 60}}), purple);
  Part(c, Path::Circle(150, 50, 5), Color::Hex(0x1e2a44), 1.0f);
  c.Fill(Path::Circle(150, 50, 3), glow);
  // Near wing with glowing seams.
  Path wing = Path::Smooth({{124, 62}, {104, 90}, {74, 106}, {62, 98}, {80, 64}}, 0.7f);
  Part(c, wing, purple);
  // The wing has its own mask, so the glowing seam cannot spill over its edge onto the body.
  Mask wm = c.MaskOf(wing);
  c.Stroke(Path::SmoothLine({{116, 66}, {96, 86}, {72, 100}}), 1.4f, glow, 0.9f, &wm);
  Part(c, Path::RoundRect(30, 56, 20, 8, 4), Color::Hex(0x4a4f5c), 1.0f);
}

void Atlantis3(Canvas& c, Rng&, bool overlay) {
  Color navy = Color::Hex(0x2b3a66), fin = Color::Hex(0x4f6aa8), lure = Color::Hex(0xfff07a);
  if (overlay) {
    // The glows match the lure at (196, 20) and the eye at (150, 48).
    GlowDot(c, {196, 20}, 20, lure, 1.0f);
    GlowDot(c, {150, 48}, 10, Color::Hex(0xff9a3a), 0.7f);
    return;
  }
  Part(c, Path::Smooth({{50, 56}, {20, 26}, {8, 34}, {18, 60}, {8, 90}, {20, 96}, {50, 66}}, 0.8f), fin);
  Path body = Path::Smooth({{190, 66}, {176, 36}, {130, 22}, {80, 30}, {48, 52}, {50, 70}, {86, 94}, {140, 100}, {180, 88}});
  Part(c, body, navy);
  Mask bm = c.MaskOf(body);
  c.Fill(Path::Smooth({{190, 70}, {160, 72}, {120, 84}, {90, 100}, {150, 110}, {190, 90}}), Color::Hex(0x6a7fb8), 0.8f, &bm);
  // Jaw full of teeth.
  Path jaw = Path::Smooth({{192, 62}, {160, 70}, {146, 80}, {164, 86}, {194, 76}}, 0.6f);
  c.Fill(jaw, Color::Hex(0x1a1228), 1, &bm);
  // Tooth roots step down by 1.5 and the tips by 1 as they go back into the jaw, so the row
  // follows the sloping gum and the teeth shorten from 10 units to 8.
  for (int i = 0; i < 5; ++i) {
    float tx = 188 - i * 9.0f;
    c.Fill(Path::Polygon({{tx - 3, 64 + i * 1.5f}, {tx + 3, 64 + i * 1.5f}, {tx, 74.0f + i}}), kWhite, 1, &bm);
  }
  Rims(c, body, 0.9f, 0.9f, 6);
  Part(c, Path::Circle(150, 48, 9), Color::Hex(0xf0f0e0), 1.2f);
  c.Fill(Path::Circle(152, 48, 5), Color::Hex(0xff7a2a));
  c.Fill(Path::Circle(153, 48, 2.2f), kInk);
  // Lure on a stalk.
  c.Stroke(Path::SmoothLine({{140, 26}, {160, 6}, {184, 4}, {196, 16}}), 2.4f, navy.Shade(-0.3f));
  // The lure is painted after the stalk and covers its end.
  Part(c, Path::Circle(196, 20, 5), lure, 1.0f);
  Part(c, Path::Smooth({{100, 30}, {110, 12}, {130, 12}, {134, 24}}, 0.7f), fin);
  Part(c, Path::Smooth({{110, 74}, {96, 90}, {112, 92}, {124, 80}}, 0.7f), fin);
  for (float x : {86.0f, 104.0f, 122.0f}) Part(c, Path::Circle(x, 58, 4), Color::Hex(0x5ff7ff).WithAlpha(0.9f), 0.8f);
}

void BossAtlantis(Canvas& c, Rng&, bool overlay) {
  Color shell = Color::Hex(0xd67a4a), stripe = Color::Hex(0xf4e1c0), tent = Color::Hex(0x8a4fa0), brass = Color::Hex(0xd9a441);
  if (overlay) {
    // Centred on the porthole eye at (380, 150), so the light seems to come from within the glass.
    GlowDot(c, {380, 150}, 40, Color::Hex(0x5ff7ff), 0.8f);
    return;
  }
  // Tentacles streaming behind.
  for (int i = 0; i < 5; ++i) {
    // Five tentacles start 22 units apart. They are drawn before the shell and the head, which
    // cover the parts that pass behind them.
    float y = 170 + i * 22.0f;
    Path t = Path::SmoothLine({{300, y}, {230, y + 20}, {160, y - 10}, {90, y + 30}, {40, y + 10}});
    // The dark stroke is 4 units wider than the coloured one on top, leaving an edge of 2 on both
    // sides. Both lose 1.5 per tentacle, so the coloured widths run from 16 down to 10.
    c.Stroke(t, 20.0f - i * 1.5f, tent.Shade(-0.55f));
    c.Stroke(t, 16.0f - i * 1.5f, tent);
    for (int k = 0; k < 5; ++k) {
      float x = 240 - k * 40.0f;
      c.Fill(Path::Circle(x, y + 12 + (k % 2) * 6.0f, 3), Color::Hex(0xf0c8e8));
    }
  }
  // Spiral nautilus shell as the hull.
  Path hull = Path::Circle(230, 130, 110);
  Part(c, hull, shell);
  Mask hm = c.MaskOf(hull);
  for (int i = 0; i < 8; ++i) {
    // The wedges begin straight up and repeat at steps of 0.7 radians, 0.3 of them striped. Their
    // radius of 120 exceeds the hull's 110, so the mask makes the outer edge exact.
    float a0 = -kPi * 0.5f + i * 0.7f;
    c.Fill(Path::Arc(230, 130, 120, 0, a0, a0 + 0.3f), stripe, 0.85f, &hm);
  }
  // Two circles shifted ever further to the right and down suggest the winding of the shell
  // without a real spiral.
  c.Stroke(Path::Circle(250, 140, 70), 3, shell.Shade(-0.5f), 0.6f, &hm);
  c.Stroke(Path::Circle(262, 146, 40), 3, shell.Shade(-0.5f), 0.6f, &hm);
  Rims(c, hull, 1.0f, 1.0f, 16);
  // Brass head with a porthole eye.
  Path head = Path::Smooth({{310, 100}, {380, 90}, {450, 130}, {440, 190}, {370, 210}, {310, 190}});
  Part(c, head, brass);
  Mask headMask = c.MaskOf(head);
  Rivets(c, {320, 110}, {320, 190}, 8, brass.Shade(-0.5f), 2.0f);
  // The band crosses the whole head and is painted before the porthole, which then covers its
  // middle part.
  c.Fill(Path::Rect(300, 160, 160, 8), brass.Shade(-0.3f), 1, &headMask);
  Part(c, Path::Circle(380, 150, 30), Color::Hex(0x6b4a2a), 2.0f);
  Glass(c, Path::Circle(380, 150, 22), Color::Hex(0x1f6f8a));
  c.Fill(Path::Ellipse(386, 150, 8, 14), Color::Hex(0x0f2030));
  // Cannons.
  Part(c, Path::RoundRect(420, 110, 54, 14, 6), Color::Hex(0x5a5f6a), 1.6f);
  Part(c, Path::RoundRect(420, 180, 54, 14, 6), Color::Hex(0x5a5f6a), 1.6f);
  Part(c, Path::Polygon({{220, 22}, {240, 0}, {270, 4}, {262, 26}}), tent);
}

// ---- Overearth: white and gold above the clouds ----

void Overearth1(Canvas& c, Rng&, bool overlay) {
  Color gold = Color::Hex(0xe8b43a), white = Color::Hex(0xf4f6fb);
  if (overlay) {
    GlowDot(c, {110, 56}, 30, Color::Hex(0xfff0b0), 0.5f);
    return;
  }
  // Feathered wings.
  for (int side = 0; side < 2; ++side) {
    // The direction of -1 puts the first wing above the centre line and 1 puts the second below
    // it. The upper one is shaded to look further away.
    float dir = side == 0 ? -1.0f : 1.0f;
    for (int f = 0; f < 4; ++f) {
      // Feathers shrink from 60 units to 30, and the shorter ones are painted over the longer, so
      // all four stay visible.
      float len = 60 - f * 10.0f;
      Path feather = Path::Smooth({{100, 56 + dir * 4}, {100 - len * 0.5f, 56 + dir * (18 + f * 4)},
                                   {100 - len, 56 + dir * (30 - f * 2)}, {100 - len * 0.6f, 56 + dir * (8 + f * 3)}}, 0.7f);
      Part(c, feather, side == 0 ? white.Shade(-0.12f) : white, 1.2f, 0.7f);
    }
  }
  Path orb = Path::Circle(118, 56, 26);
  // The orb is drawn after the feathers and hides their roots at x = 100.
  Part(c, orb, gold);
  Mask om = c.MaskOf(orb);
  c.Fill(Path::Rect(80, 52, 80, 8), gold.Shade(-0.25f), 1, &om);
  Rims(c, orb, 1.2f, 1.0f, 6);
  Part(c, Path::Circle(130, 54, 11), kWhite, 1.2f);
  c.Fill(Path::Circle(133, 54, 6), Color::Hex(0x3aa0ff));
  c.Fill(Path::Circle(134, 54, 3), kInk);
  c.Stroke(Path::Ellipse(112, 22, 16, 4), 2.4f, Color::Hex(0xffe06a));
}

void Overearth2(Canvas& c, Rng&, bool overlay) {
  Color white = Color::Hex(0xf1f3f9), gold = Color::Hex(0xe2aa36), sky = Color::Hex(0x8fb8e8);
  if (overlay) {
    // The exhaust glow sits at the nozzle, which the first pass draws at the tail around x = 26 to
    // 36.
    GlowDot(c, {30, 56}, 16, Color::Hex(0x9ad8ff), 0.7f);
    return;
  }
  Part(c, Path::Polygon({{130, 52}, {60, 16}, {48, 18}, {80, 52}}), white.Shade(-0.2f));
  Path body = Path::Smooth({{196, 58}, {170, 48}, {120, 44}, {70, 48}, {34, 52}, {32, 64}, {70, 68}, {120, 70}, {172, 66}}, 0.7f);
  Part(c, body, white);
  Mask bm = c.MaskOf(body);
  c.Fill(Path::Rect(20, 56, 180, 3), gold, 1, &bm);
  // The gold nose is a rectangle cut by the body mask, so its front edge is the body's own curve.
  c.Fill(Path::Rect(176, 40, 30, 40), gold, 1, &bm);
  Rims(c, body, 1.0f, 0.8f, 4);
  Glass(c, Path::Smooth({{132, 46}, {146, 38}, {164, 40}, {172, 48}}, 0.6f), Color::Hex(0x2f9fd8));
  Path wing = Path::Polygon({{140, 60}, {56, 100}, {40, 98}, {86, 60}});
  Part(c, wing, white);
  Mask wm = c.MaskOf(wing);
  c.Fill(Path::Polygon({{60, 96}, {44, 96}, {52, 90}, {70, 90}}), gold, 1, &wm);
  c.Stroke(Path::Line({{130, 62}, {60, 94}}), 1.0f, sky, 0.8f, &wm);
  Part(c, Path::Polygon({{52, 52}, {30, 30}, {20, 30}, {34, 52}}), white);
  Part(c, Path::Polygon({{36, 50}, {26, 50}, {26, 64}, {36, 62}}), Color::Hex(0x9aa3b5), 1.0f);
}

void Overearth3(Canvas& c, Rng&, bool overlay) {
  Color hull = Color::Hex(0xf0e6d0), gold = Color::Hex(0xdca23a), sail = Color::Hex(0xfdfbf5), blue = Color::Hex(0x4f7fc8);
  if (overlay) {
    Propeller(c, 14, 74, 3, 18);
    return;
  }
  // Balloon above.
  Path balloon = Path::Smooth({{170, 30}, {150, 8}, {80, 4}, {30, 14}, {20, 30}, {30, 44}, {80, 52}, {150, 50}});
  Part(c, balloon, blue);
  Mask blm = c.MaskOf(balloon);
  // Three gold bands 16 units wide cross the full height and are trimmed to the balloon.
  for (float x : {50.0f, 90.0f, 130.0f}) c.Fill(Path::Rect(x, 0, 16, 60), gold, 0.9f, &blm);
  Rims(c, balloon, 1.0f, 0.9f, 6);
  // The ropes end at y = 66, about the top of the boat, and are drawn before the hull so that it
  // overlaps their ends.
  c.Stroke(Path::Line({{60, 48}, {70, 66}}), 1.4f, Color::Hex(0x6b4a2a));
  c.Stroke(Path::Line({{140, 48}, {130, 66}}), 1.4f, Color::Hex(0x6b4a2a));
  // Sail.
  Part(c, Path::Smooth({{100, 44}, {124, 52}, {120, 66}, {102, 66}}, 0.6f), sail, 1.2f);
  // Gondola ship hull.
  Path boat = Path::Smooth({{200, 62}, {170, 66}, {100, 66}, {24, 64}, {30, 84}, {70, 100}, {150, 100}, {190, 84}}, 0.6f);
  Part(c, boat, hull);
  Mask bm = c.MaskOf(boat);
  c.Fill(Path::Rect(0, 72, 220, 5), gold, 1, &bm);
  Rims(c, boat, 0.8f, 1.0f, 5);
  for (float x : {70.0f, 100.0f, 130.0f, 160.0f}) {
    Part(c, Path::Circle(x, 86, 5), Color::Hex(0x3a3540), 1.0f);
    // The barrel starts just left of the port's centre and runs 18 units towards the nose, so it
    // seems to come out of the hole.
    Part(c, Path::RoundRect(x - 2, 84, 18, 4, 2), Color::Hex(0x5a5f6a), 0.8f);
  }
  Part(c, Path::Polygon({{24, 68}, {12, 60}, {12, 90}, {28, 82}}), gold);
}

void BossOverearth(Canvas& c, Rng& rng, bool overlay) {
  Color stone = Color::Hex(0xe9e2d3), roof = Color::Hex(0x4f7fc8), gold = Color::Hex(0xe2aa36);
  if (overlay) {
    // The glows sit at the muzzles: the cannons start at y = 170 and 196, are 14 high, and so have
    // their centres at 177 and 203.
    for (float y : {177.0f, 203.0f}) GlowDot(c, {466, y}, 10, Color::Hex(0xffe9a0), 0.6f);
    return;
  }
  // A castle riding a cloud.
  Path cloud = CloudShape(rng, 30, 160, 420, 150, 7);
  // The cloud's outline comes from the generator passed in, and this base pass is where it is
  // used; the overlay returns before touching it. The cloud goes first, so the castle stands on
  // top.
  c.Fill(cloud, Paint::Linear({0, 180}, {0, 310}, Color::Hex(0xffffff), Color::Hex(0xc9d6ef)));
  Rims(c, cloud, 1.0f, 1.0f, 16);
  OuterLine(c, cloud, 2.0f, Color::Hex(0x9fb0d6));
  // Towers.
  struct Tower {
    float x, w, top;
  };
  for (Tower t : {Tower{110, 60, 70}, Tower{190, 80, 30}, Tower{290, 60, 60}, Tower{350, 50, 100}}) {
    // The height is 200 minus the top and the wall starts 30 below the top, so all four towers end
    // at y = 230 however tall they are. For the first, 100 + 130 = 230.
    Part(c, Path::Rect(t.x, t.top + 30, t.w, 200 - t.top), stone);
    Part(c, Path::Polygon({{t.x - 8, t.top + 32}, {t.x + t.w * 0.5f, t.top - 30}, {t.x + t.w + 8, t.top + 32}}), roof);
    c.Fill(Path::Circle(t.x + t.w * 0.5f, t.top - 32, 4), gold);
    Glass(c, Path::RoundRect(t.x + t.w * 0.5f - 7, t.top + 54, 14, 22, 7), Color::Hex(0x3a5fa0));
  }
  Part(c, Path::Rect(90, 150, 330, 60), stone.Shade(-0.06f));
  // Battlements 18 wide at a pitch of 30 leave gaps of 12. The eleventh ends at x = 408, inside
  // the wall's right edge at 420.
  for (int i = 0; i < 11; ++i) Part(c, Path::Rect(90 + i * 30.0f, 140, 18, 14), stone.Shade(-0.06f), 1.2f);
  Mask wallMask = c.MaskOf(Path::Rect(90, 150, 330, 60));
  for (int row = 0; row < 4; ++row) {
    c.Stroke(Path::Line({{90, 160 + row * 14.0f}, {420, 160 + row * 14.0f}}), 1.0f, stone.Shade(-0.4f), 0.6f, &wallMask);
  }
  // Great gate eye and cannons.
  Part(c, Path::RoundRect(230, 168, 50, 42, 22), Color::Hex(0x5a3e2a), 1.6f);
  for (float y : {170.0f, 196.0f}) Part(c, Path::RoundRect(400, y, 64, 14, 6), gold, 1.6f);
  // Painted last, the gold ledge covers the line where the battlements, which reach down to y =
  // 154, meet the wall.
  c.Fill(Path::Rect(90, 150, 330, 6), gold);
}

// ---- Russia: red stars, winter camouflage and onion domes ----

void Russia1(Canvas& c, Rng&, bool overlay) {
  Color snow = Color::Hex(0xe6e9ee), grey = Color::Hex(0x8d96a3), red = Color::Hex(0xc8312f);
  if (overlay) {
    Propeller(c, 186, 54, 4, 34);
    return;
  }
  Part(c, Path::Smooth({{28, 50}, {18, 24}, {30, 22}, {56, 48}}, 0.6f), snow);
  Path body = Path::Smooth({{176, 54}, {164, 38}, {120, 36}, {70, 44}, {24, 50}, {22, 60}, {70, 66}, {120, 72}, {164, 70}}, 0.8f);
  Part(c, body, snow);
  Mask bm = c.MaskOf(body);
  // Camouflage patches are loose blobs clipped to the fuselage, so they can run over its edge
  // without changing the silhouette.
  c.Fill(Path::Smooth({{80, 40}, {110, 38}, {120, 50}, {90, 54}}), grey, 0.8f, &bm);
  c.Fill(Path::Smooth({{40, 46}, {60, 46}, {66, 56}, {44, 56}}), grey, 0.8f, &bm);
  c.Fill(Path::Rect(150, 20, 40, 60), red, 1, &bm);
  Rims(c, body, 0.8f, 0.9f, 4);
  Glass(c, Path::Smooth({{112, 38}, {120, 28}, {136, 28}, {144, 38}}), Color::Hex(0x3d5f7a));
  Part(c, Path::Smooth({{90, 62}, {140, 58}, {150, 62}, {136, 70}, {94, 72}}), snow);
  Star(c, 40, 36, 6);
  Star(c, 118, 66, 5);
  Part(c, Path::Smooth({{18, 54}, {48, 53}, {50, 58}, {20, 60}}), snow);
}

void Russia2(Canvas& c, Rng&, bool overlay) {
  Color green = Color::Hex(0x5f6b4a), snow = Color::Hex(0xe2e5ea), red = Color::Hex(0xc8312f), steel = Color::Hex(0x8d93a3);
  if (overlay) {
    // The propellers match the two engines, the far one around y = 28 and the near one around y =
    // 86.
    Propeller(c, 150, 28, 4, 18);
    Propeller(c, 150, 86, 4, 18);
    return;
  }
  Part(c, Path::Smooth({{100, 30}, {140, 26}, {150, 30}, {100, 34}}), green.Shade(-0.3f));
  // The far engine is darkened and drawn before the fuselage; its near counterpart comes after the
  // body.
  Part(c, Path::Smooth({{130, 22}, {146, 20}, {150, 28}, {146, 36}, {130, 34}}), steel.Shade(-0.3f));
  Part(c, Path::Polygon({{30, 52}, {14, 16}, {34, 16}, {60, 50}}), green);
  Path body = Path::Smooth({{196, 58}, {180, 42}, {130, 38}, {70, 44}, {26, 52}, {24, 64}, {70, 70}, {130, 78}, {182, 74}}, 0.8f);
  Part(c, body, snow);
  Mask bm = c.MaskOf(body);
  c.Fill(Path::Smooth({{60, 40}, {100, 38}, {120, 50}, {80, 56}, {50, 50}}), green, 0.9f, &bm);
  c.Fill(Path::Smooth({{130, 40}, {160, 40}, {170, 52}, {140, 54}}), green, 0.9f, &bm);
  Rims(c, body, 0.8f, 0.9f, 5);
  // Glazed nose.
  Glass(c, Path::Smooth({{196, 58}, {184, 44}, {172, 46}, {172, 66}, {184, 72}}, 0.7f), Color::Hex(0x4a7a9a));
  Glass(c, Path::Smooth({{140, 40}, {148, 32}, {162, 32}, {168, 42}}), Color::Hex(0x3d5f7a));
  // Near wing with an engine.
  Part(c, Path::Smooth({{100, 72}, {150, 70}, {158, 76}, {100, 80}}), green);
  Part(c, Path::Smooth({{120, 78}, {146, 76}, {152, 86}, {146, 96}, {120, 94}}), steel);
  c.Fill(Path::Rect(140, 76, 5, 20), red);
  Star(c, 46, 34, 6);
  // Bombs.
  for (float x : {80.0f, 96.0f}) Part(c, Path::RoundRect(x, 74, 12, 6, 3), Color::Hex(0x3a3540), 1.0f);
}

void Russia3(Canvas& c, Rng&, bool overlay) {
  Color grey = Color::Hex(0x6f7a6a), snow = Color::Hex(0xdfe3e8), red = Color::Hex(0xc8312f);
  if (overlay) {
    // The spinning rotor is a flat, see-through disc, fainter at the hub (0.08) than at the tips
    // (0.32). The aspect of 0.07 flattens the round gradient to roughly the ellipse's own ratio of
    // 6 to 96.
    c.Fill(Path::Ellipse(120, 22, 96, 6), Paint::Radial({120, 22}, 96, Color::Hex(0x2e2a36).WithAlpha(0.08f), Color::Hex(0x2e2a36).WithAlpha(0.32f)).WithAspect(0.07f));
    c.Fill(Path::Smooth({{30, 22}, {120, 19}, {210, 23}, {120, 25}}), Color::Hex(0x2e2a36), 0.45f);
    Propeller(c, 16, 48, 3, 16);
    return;
  }
  // The mast is drawn first so that the cabin covers its foot.
  c.Stroke(Path::Line({{120, 22}, {120, 40}}), 4, Color::Hex(0x3a3540));
  // Tail boom.
  Part(c, Path::Polygon({{90, 50}, {20, 46}, {20, 54}, {90, 64}}), grey);
  Part(c, Path::Polygon({{26, 48}, {14, 30}, {24, 30}, {36, 48}}), grey);
  // Cabin.
  Path body = Path::Smooth({{200, 70}, {186, 44}, {150, 36}, {100, 40}, {80, 56}, {90, 80}, {140, 88}, {186, 84}}, 0.8f);
  Part(c, body, grey);
  Mask bm = c.MaskOf(body);
  c.Fill(Path::Smooth({{100, 44}, {130, 40}, {140, 56}, {110, 60}}), snow, 0.8f, &bm);
  Rims(c, body, 0.8f, 0.9f, 5);
  Glass(c, Path::Smooth({{200, 70}, {188, 50}, {170, 48}, {168, 68}}, 0.7f), Color::Hex(0x4a7a9a));
  Glass(c, Path::Smooth({{180, 76}, {196, 76}, {190, 84}, {178, 84}}, 0.7f), Color::Hex(0x4a7a9a));
  // Stub wings with rocket pods.
  Part(c, Path::RoundRect(120, 72, 40, 6, 3), grey.Shade(-0.2f));
  Part(c, Path::RoundRect(124, 78, 34, 10, 5), Color::Hex(0x3a3540), 1.2f);
  // Three red rocket tips sit 3 units apart near the front end of the pod, which has to be painted
  // before them.
  for (int i = 0; i < 3; ++i) c.Fill(Path::Circle(156, 80 + i * 3.0f, 1.2f), red);
  // Skids.
  c.Stroke(Path::Line({{120, 88}, {116, 100}}), 2.4f, Color::Hex(0x3a3540));
  c.Stroke(Path::Line({{170, 86}, {172, 100}}), 2.4f, Color::Hex(0x3a3540));
  c.Stroke(Path::SmoothLine({{100, 100}, {150, 101}, {184, 98}, {192, 94}}), 3, Color::Hex(0x3a3540));
  Star(c, 116, 56, 7);
  c.Fill(Path::Rect(22, 46, 10, 10), red, 0.8f);
}

void BossRussia(Canvas& c, Rng&, bool overlay) {
  Color red = Color::Hex(0xb82a2a), gold = Color::Hex(0xe2aa36), steel = Color::Hex(0x7a8290), snow = Color::Hex(0xe6e9ee);
  if (overlay) {
    // Turns at the stern, level with the hub plate drawn at the end of the first pass, which spans
    // y = 180 to 220.
    Propeller(c, 24, 200, 6, 44);
    return;
  }
  // Armoured hull with an onion-dome citadel.
  Part(c, Path::Polygon({{60, 140}, {20, 60}, {60, 60}, {120, 130}}), red);
  Path hull = Path::Smooth({{470, 200}, {440, 150}, {340, 130}, {200, 130}, {80, 140}, {30, 190}, {80, 250}, {200, 270}, {340, 270}, {440, 250}});
  Part(c, hull, steel);
  Mask hm = c.MaskOf(hull);
  c.Fill(Path::Rect(0, 190, 480, 26), red, 1, &hm);
  c.Fill(Path::Rect(0, 196, 480, 4), gold, 1, &hm);
  c.Fill(Path::Smooth({{120, 140}, {200, 136}, {230, 160}, {150, 168}}), snow, 0.7f, &hm);
  // Eight plate seams, 45 units apart from x = 80 to 395, run beyond the hull and are cut to it.
  for (int i = 0; i < 8; ++i) c.Stroke(Path::Line({{80 + i * 45.0f, 120}, {80 + i * 45.0f, 280}}), 1.5f, steel.Shade(-0.5f), 0.6f, &hm);
  Rims(c, hull, 1.0f, 1.0f, 16);
  Rivets(c, {90, 236}, {420, 236}, 18, steel.Shade(-0.5f), 1.6f);
  // Citadel.
  Part(c, Path::Rect(200, 90, 120, 50), snow);
  // Windows are 14 wide with a corner radius of 7, so their ends are fully rounded.
  for (int i = 0; i < 4; ++i) Glass(c, Path::RoundRect(212 + i * 27.0f, 102, 14, 22, 7), Color::Hex(0x3d5f7a));
  for (float x : {220.0f, 300.0f}) {
    Part(c, Path::Rect(x - 14, 60, 28, 34), snow);
    // The gold dome is built symmetrically around x and drawn after the tower, hiding the tower's
    // top edge.
    Part(c, Path::Smooth({{x, 20}, {x + 16, 44}, {x + 12, 64}, {x - 12, 64}, {x - 16, 44}}, 0.9f), gold);
    c.Stroke(Path::Line({{x, 20}, {x, 8}}), 2, gold.Shade(-0.4f));
  }
  Part(c, Path::Rect(246, 40, 28, 54), snow);
  Part(c, Path::Smooth({{260, 0}, {282, 28}, {276, 50}, {244, 50}, {238, 28}}, 0.9f), red);
  // This repeats the dome's point list from the line above in order to clip the ribs. If the two
  // lists differ, the ribs no longer end at the dome's edge.
  Mask dome = c.MaskOf(Path::Smooth({{260, 0}, {282, 28}, {276, 50}, {244, 50}, {238, 28}}, 0.9f));
  // The ribs share the tip at x = 260 and fan out to 248, 260 and 272, which gives the dome its
  // swelling look.
  for (float x : {248.0f, 260.0f, 272.0f}) c.Stroke(Path::SmoothLine({{260, 2}, {x, 26}, {x, 50}}), 2, gold, 0.9f, &dome);
  // Guns and the angry nose.
  for (float y : {160.0f, 226.0f}) Part(c, Path::RoundRect(420, y, 60, 14, 6), Color::Hex(0x3a3540), 1.6f);
  AngryEye(c, 420, 182, 12, Color::Hex(0xffc030));
  Star(c, 120, 200, 22);
  // The pods straddle the lower edge of the hull, so they are painted after it.
  for (float x : {120.0f, 230.0f, 340.0f}) Part(c, Path::RoundRect(x - 10, 266, 20, 20, 6), steel.Shade(-0.3f), 1.4f);
  Part(c, Path::Polygon({{40, 184}, {26, 180}, {26, 220}, {40, 216}}), Color::Hex(0x3a3540), 1.4f);
}

// ---- Birds: four-frame flap cycles ----

void Bird(Canvas& c, Rng&, float phase, Color body, Color wing, Color beak, bool fish) {
  // One full sine wave per cycle. With four frames the phases 0, 0.25, 0.5 and 0.75 give a flap of
  // 0, 1, 0 and -1, so the first and third frames look alike.
  float flap = std::sin(phase * 2 * kPi);
  if (fish) {
    // A tropical fish: the tail and fins wave instead of wings.
    Path tail = Path::Smooth({{24, 32}, {8, 20 + flap * 4}, {4, 32}, {8, 44 + flap * 4}});
    Part(c, tail, wing);
    Path b = Path::Smooth({{88, 32}, {70, 14}, {40, 14}, {22, 32}, {40, 50}, {70, 50}});
    Part(c, b, body);
    Mask bm = c.MaskOf(b);
    // The white stripes span the full height of the box and are trimmed to the fish by the mask.
    for (float x : {44.0f, 62.0f}) c.Fill(Path::Rect(x, 0, 7, 64), kWhite, 0.95f, &bm);
    Rims(c, b, 1.0f, 0.8f, 4);
    Part(c, Path::Smooth({{50, 16}, {60, 4 - flap * 2}, {72, 14}}, 0.6f), wing);
    Part(c, Path::Circle(76, 28, 4), kWhite, 0.8f);
    c.Fill(Path::Circle(77, 28, 2), kInk);
    return;
  }
  // The tips move up to 18 units times a factor per point, while the points at the shoulder stay
  // put, so the wing swings on a hinge. A positive flap is subtracted from y and so lifts the
  // wing.
  float wy = flap * 18;
  // Far wing.
  Part(c, Path::Smooth({{52, 28}, {40, 20 - wy}, {24, 12 - wy * 1.2f}, {34, 28}}, 0.6f), wing.Shade(-0.3f));
  Path tail = Path::Polygon({{26, 30}, {6, 26}, {8, 38}, {28, 36}});
  Part(c, tail, wing);
  Path b = Path::Smooth({{80, 28}, {70, 20}, {50, 22}, {26, 30}, {44, 40}, {70, 38}});
  // The body is drawn over the far wing and the tail to hide their roots; the near wing follows at
  // the very end.
  Part(c, b, body);
  Part(c, Path::Polygon({{78, 25}, {92, 29}, {78, 32}}), beak, 1.0f);
  c.Fill(Path::Circle(72, 26, 2.2f), kInk);
  c.Fill(Path::Circle(72.6f, 25.4f, 0.7f), kWhite);
  // Near wing.
  Part(c, Path::Smooth({{58, 30}, {44, 28 - wy}, {20, 22 - wy * 1.4f}, {36, 36 - wy * 0.2f}}, 0.6f), wing);
}

// One row of the table of aircraft. The design size is the coordinate box that the drawing
// function's numbers are written for, so changing one without the other crops or shrinks the
// picture.
struct Entry {
  std::string path;
  float designW, designH;
  DrawFn draw;
};

// Runs a drawing function twice around the outlining step. The first call paints the solid body,
// Finish then adds the ink outline, and the second call lays propellers and glows on top without
// an outline. The flip comes last, so both layers are mirrored together. The generator carries on
// from the first call into the second.
void DrawFacingLeft(Canvas& c, float dw, float dh, const DrawFn& fn, Rng& rng, float outline) {
  Fit(c, dw, dh);
  fn(c, rng, false);
  // The transform set by Fit is kept, because Finish runs with a plain one and the overlay needs
  // the design box again to line up with the body.
  Affine design = c.transform;
  c.transform = {};
  Finish(c, kInk, outline);
  c.transform = design;
  fn(c, rng, true);
  c.transform = {};
  c.FlipHorizontal();
}

}  // namespace

void RegisterEnemies(Producers& p) {
  // Sizes must agree with the coordinates in the matching function: the bosses are written for a
  // box of 480 by 320 and the others for about 200 by 111 up to 210 by 120.
  std::vector<Entry> entries = {
      {"Sprites/EnemyOverworld1", 200, 112, Overworld1}, {"Sprites/EnemyOverworld2", 200, 111, Overworld2},
      {"Sprites/EnemyOverworld3", 210, 120, Overworld3}, {"Sprites/BossOverworld", 480, 320, BossOverworld},
      {"Sprites/EnemyAtlantis1", 200, 112, Atlantis1},   {"Sprites/EnemyAtlantis2", 200, 111, Atlantis2},
      {"Sprites/EnemyAtlantis3", 210, 120, Atlantis3},   {"Sprites/BossAtlantis", 480, 320, BossAtlantis},
      {"Sprites/EnemyOverearth1", 200, 112, Overearth1}, {"Sprites/EnemyOverearth2", 200, 111, Overearth2},
      {"Sprites/EnemyOverearth3", 210, 120, Overearth3}, {"Sprites/BossOverearth", 480, 320, BossOverearth},
      {"Sprites/EnemyRussia1", 200, 112, Russia1},       {"Sprites/EnemyRussia2", 200, 111, Russia2},
      {"Sprites/EnemyRussia3", 210, 120, Russia3},       {"Sprites/BossRussia", 480, 320, BossRussia},
  };
  for (const Entry& e : entries) {
    // The loop variable refers to an element of a local vector that is gone once this function
    // returns, so the lambda keeps a copy of its own.
    Entry copy = e;
    p.Sprite(e.path, [copy](Canvas& c, SpriteJob& job) {
      // The choice between the 4.0 and the 2.4 outline rests on the word "Boss" in the path, so
      // renaming a sprite can change its line width.
      bool boss = copy.path.find("Boss") != std::string::npos;
      DrawFacingLeft(c, copy.designW, copy.designH, copy.draw, job.rng, boss ? 4.0f : 2.4f);
    });
  }
  // The bosses' beam, drawn white so that each world tints it: a soft glow across its width
  // around a hot core. It runs the whole length, far wider than the screen, so it needs no
  // end caps.
  p.Sprite("Sprites/BossLaser", [](Canvas& c, SpriteJob&) {
    float w = c.width(), h = c.height(), cy = h * 0.5f;
    Color clear{1, 1, 1, 0};
    // The gradient runs from top to bottom: clear at both edges and 0.6 opaque in the middle. It
    // is constant along the beam's length, so stretching it sideways shows no change.
    c.Fill(Path::Rect(0, 0, w, h), Paint::Linear({0, 0}, {0, h}, {{0, clear}, {0.5f, Color{1, 1, 1, 0.6f}}, {1, clear}}));
    // The core fills the middle 36 percent of the height, for example 32 to 68 on a canvas 100
    // high. Its edges are half opaque, so it stands out against the glow.
    c.Fill(Path::Rect(0, cy - h * 0.18f, w, h * 0.36f),
           Paint::Linear({0, cy - h * 0.18f}, {0, cy + h * 0.18f}, {{0, Color{1, 1, 1, 0.5f}}, {0.5f, Color{1, 1, 1, 1}}, {1, Color{1, 1, 1, 0.5f}}}));
  });
  // The look of one world's bird. The world name completes the sprite path, and the fish flag
  // makes Bird draw fins and a waving tail instead of wings.
  struct BirdLook {
    const char* world;
    Color body, wing, beak;
    bool fish;
  };
  for (BirdLook b : {BirdLook{"Overworld", Color::Hex(0x9aa0ad), Color::Hex(0x6f7585), Color::Hex(0xe8a33a), false},
                     BirdLook{"Atlantis", Color::Hex(0xf2c12e), Color::Hex(0x2f7fd0), Color::Hex(0xf2c12e), true},
                     BirdLook{"Overearth", Color::Hex(0xf6f7fb), Color::Hex(0xc9d0dc), Color::Hex(0xf2b52e), false},
                     BirdLook{"Russia", Color::Hex(0x3a3844), Color::Hex(0x2a2833), Color::Hex(0x5a5560), false}}) {
    p.Sprite(std::string("Sprites/Bird") + b.world, [b](Canvas& c, SpriteJob& job) {
      // There is no half-frame offset here, unlike in the one-shot effects: the phase stops one
      // step short of 1, which equals 0, so the cycle loops without a repeated frame.
      float phase = static_cast<float>(job.frame) / job.frames;
      // Adapts Bird to the common signature. Capturing by reference works because DrawFacingLeft
      // makes both calls before this lambda returns.
      DrawFn fn = [&](Canvas& cc, Rng& r, bool overlay) {
        // Birds have nothing for the overlay pass; drawing again there would paint the body over
        // its own outline.
        if (!overlay) Bird(cc, r, phase, b.body, b.wing, b.beak, b.fish);
      };
      DrawFacingLeft(c, 96, 64, fn, job.rng, 2.0f);
    });
  }
}
