// Panels, buttons, sliders, toggles, badges, icons and the crosshair. Stretchable pieces keep
// their corners within the catalogue's border so nine-slice scaling leaves them intact.
#include <cmath>

#include "Emblems.h"
#include "Kit.h"
#include "Producers.h"

using namespace kit;

namespace {

// The face of the normal panel; the dark variant has its own colour.
const Color kNavy = Color::Hex(0x23355f);

void Panel(Canvas& c, bool dark) {
  float w = c.width(), h = c.height();
  Path outer = Path::RoundRect(2, 2, w - 4, h - 4, 30);
  Color face = dark ? Color::Hex(0x161c30) : kNavy;
  // The dark panel is drawn at 0.88 opacity so that what lies behind shows through faintly.
  c.Fill(outer, Paint::Linear({0, 0}, {0, h}, face.Shade(0.12f), face.Shade(-0.2f)), dark ? 0.88f : 1.0f);
  c.Stroke(Path::RoundRect(9, 9, w - 18, h - 18, 23), 2, dark ? Color::Hex(0x3a4870) : Color::Hex(0x4f6aa8), 0.9f);
  // A soft top highlight inside the border.
  Mask inside = c.MaskOf(Path::RoundRect(10, 10, w - 20, h - 20, 22));
  // The highlight is a plain full-width strip, and the mask trims it to the rounded inside of the
  // border. The outline is drawn after it, so it covers the edges of the fills.
  c.Fill(Path::Rect(0, 0, w, 40), Paint::Linear({0, 10}, {0, 40}, Color{1, 1, 1, 0.12f}, Color{1, 1, 1, 0}), 1, &inside);
  c.Stroke(outer, 3, Color::Hex(0x0c1020));
}

// Draws a dark base with a lighter body on top, and the strip of base left showing below reads as
// the button's thickness.
void Button(Canvas& c, Color face, bool pressed, bool disabled) {
  float w = c.width(), h = c.height();
  if (disabled) face = Color::Hex(0x8a8f9a);
  // Pressing moves the top down by 6 and thins the lip by 6, so the body keeps its height of h -
  // 14 and simply sinks. The base ends at h - 3 in both states, which keeps the button standing on
  // the same spot.
  float lip = pressed ? 3.0f : 9.0f, top = pressed ? 8.0f : 2.0f;
  Path base = Path::RoundRect(3, top + 2, w - 6, h - top - 5, 28);
  c.Fill(base, face.Shade(-0.45f));
  Path body = Path::RoundRect(3, top, w - 6, h - top - 3 - lip, 28);
  c.Fill(body, Paint::Linear({0, top}, {0, h - lip}, {{0, face.Shade(0.35f)}, {0.5f, face}, {1, face.Shade(-0.12f)}}));
  Mask bm = c.MaskOf(body);
  c.Fill(Path::RoundRect(14, top + 5, w - 28, (h - top - lip) * 0.36f, 14), Color{1, 1, 1, 1}, pressed ? 0.18f : 0.3f, &bm);
  c.Stroke(body, 1.6f, face.Shade(0.5f), 0.6f);
  // The outline goes round body and lip together, so it is built from the full height and not from
  // the body's path.
  OuterLine(c, Path::RoundRect(3, top, w - 6, h - top - 3, 28), 3, Color::Hex(0x1a1428));
}

void Track(Canvas& c, bool fill) {
  float w = c.width(), h = c.height();
  // A corner radius of half the height gives fully round ends. Track and fill share this shape, so
  // at equal sizes they line up exactly.
  Path bar = Path::RoundRect(2, 4, w - 4, h - 8, (h - 8) * 0.5f);
  if (fill) {
    c.Fill(bar, Paint::Linear({0, 4}, {0, h - 4}, Color::Hex(0xb8f27a), Color::Hex(0x3fae3a)));
    Mask bm = c.MaskOf(bar);
    c.Fill(Path::RoundRect(8, 6, w - 16, (h - 8) * 0.35f, 4), Color{1, 1, 1, 1}, 0.4f, &bm);
  } else {
    c.Fill(bar, Paint::Linear({0, 4}, {0, h - 4}, Color::Hex(0x0c1020), Color::Hex(0x2a3658)));
  }
  c.Stroke(bar, 2.4f, Color::Hex(0x0c1020));
}

void Toggle(Canvas& c, bool on) {
  float w = c.width(), h = c.height();
  Path pill = Path::RoundRect(2, 4, w - 4, h - 8, (h - 8) * 0.5f);
  Color face = on ? Color::Hex(0x4fc84a) : Color::Hex(0x5a6274);
  c.Fill(pill, Paint::Linear({0, 4}, {0, h - 4}, face.Shade(-0.25f), face.Shade(0.1f)));
  c.Stroke(pill, 2.4f, Color::Hex(0x0c1020));
  // The two knob positions mirror each other: on a 100 by 50 canvas the centre is at x = 73 when
  // on and 27 when off, with radius 18.
  float kx = on ? w - h * 0.5f - 2 : h * 0.5f + 2, ky = h * 0.5f, kr = h * 0.5f - 7;
  Path knob = Path::Circle(kx, ky, kr);
  c.Fill(Path::Circle(kx, ky + 2, kr), Color{0, 0, 0, 0.3f});
  Part(c, knob, kWhite, 0, 1.0f);
  c.Stroke(knob, 2, Color::Hex(0x0c1020));
}

void Badge(Canvas& c, bool completed) {
  Fit(c, 100, 100);
  Color face = completed ? Color::Hex(0x3fbf4a) : Color::Hex(0x3a4058);
  if (completed) {
    // The star reaches out to 48 and the completed disc only to 36, so its points show as a gold
    // rim. The locked disc has no star and grows to 44.
    c.Fill(Path::Star(50, 50, 48, 40, 16, 0), Color::Hex(0xffcf3a));
    c.Stroke(Path::Star(50, 50, 48, 40, 16, 0), 2, Color::Hex(0x8a5a10));
  }
  Path disc = Path::Circle(50, 50, completed ? 36 : 44);
  Part(c, disc, face, 2.4f);
  Affine saved = c.transform;
  // Shrinks the emblem to 70% around the badge's centre: (50, 50) stays where it is and (0, 0)
  // moves to (15, 15).
  c.transform = saved * Affine::Translate(50, 50) * Affine::Scaling(0.7f, 0.7f) * Affine::Translate(-50, -50);
  if (completed) {
    emblem::Check(c);
  } else {
    emblem::Lock(c);
  }
  // Goes back to the identity, not to `saved`, which still contains the scaling from Fit.
  c.transform = {};
}

// Takes a plain function pointer, so any emblem that needs only the canvas fits. The transform is
// reset before Finish, which therefore runs without the 100-unit scaling.
void Icon(Canvas& c, void (*fn)(Canvas&)) {
  Fit(c, 100, 100, 2);
  fn(c);
  c.transform = {};
  Finish(c, kInk, 2.0f);
}

void Crosshair(Canvas& c) {
  Fit(c, 100, 100);
  // The whole shape is drawn twice, first wide and dark, then narrow and white. The difference in
  // width, 7 against 3.5, leaves a 1.75-unit dark edge on each side, so the sight stands out on
  // light and dark scenes alike.
  for (float pass = 0; pass < 2; ++pass) {
    Color col = pass == 0 ? Color{0, 0, 0, 0.55f} : kWhite;
    float wdt = pass == 0 ? 7.0f : 3.5f;
    c.Stroke(Path::Circle(50, 50, 26), wdt, col);
    for (int i = 0; i < 4; ++i) {
      float a = i * kPi * 0.5f;
      Vec2 d{std::cos(a), std::sin(a)};
      // Each arm runs from 16 to 42 units from the centre and crosses the ring at 26, leaving a
      // clear gap around the dot.
      c.Stroke(Path::Line({Vec2{50, 50} + d * 16, Vec2{50, 50} + d * 42}), wdt, col);
    }
    c.Fill(Path::Circle(50, 50, pass == 0 ? 5.5f : 3.5f), pass == 0 ? col : Color::Hex(0xff4a3a));
  }
  c.transform = {};
}

}  // namespace

// Ties each sprite name to a drawing recipe. Variants of a piece go through one helper and differ
// only in flags or colour, so a change to the helper's shape reaches all states together.
void RegisterUi(Producers& p) {
  p.Sprite("Sprites/UiPanel", [](Canvas& c, SpriteJob&) { Panel(c, false); });
  p.Sprite("Sprites/UiPanelDark", [](Canvas& c, SpriteJob&) { Panel(c, true); });
  p.Sprite("Sprites/UiButton", [](Canvas& c, SpriteJob&) { Button(c, Color::Hex(0xffa82a), false, false); });
  p.Sprite("Sprites/UiButtonPressed", [](Canvas& c, SpriteJob&) { Button(c, Color::Hex(0xffa82a), true, false); });
  p.Sprite("Sprites/UiButtonGreen", [](Canvas& c, SpriteJob&) { Button(c, Color::Hex(0x4fc84a), false, false); });
  p.Sprite("Sprites/UiButtonGreenPressed", [](Canvas& c, SpriteJob&) { Button(c, Color::Hex(0x4fc84a), true, false); });
  p.Sprite("Sprites/UiButtonDisabled", [](Canvas& c, SpriteJob&) { Button(c, Color::Hex(0x8a8f9a), false, true); });
  p.Sprite("Sprites/UiSliderTrack", [](Canvas& c, SpriteJob&) { Track(c, false); });
  p.Sprite("Sprites/UiSliderFill", [](Canvas& c, SpriteJob&) { Track(c, true); });
  // All sizes come from the width, so the handle expects a square canvas. The first circle, 2
  // lower than the knob, is its shadow.
  p.Sprite("Sprites/UiSliderHandle", [](Canvas& c, SpriteJob&) {
    float w = c.width();
    c.Fill(Path::Circle(w * 0.5f, w * 0.5f + 2, w * 0.42f), Color{0, 0, 0, 0.3f});
    Path knob = Path::Circle(w * 0.5f, w * 0.5f, w * 0.42f);
    Part(c, knob, Color::Hex(0xf4f0e8), 0);
    c.Fill(Path::Circle(w * 0.5f, w * 0.5f, w * 0.18f), Color::Hex(0xffa82a));
    c.Stroke(knob, 2.6f, Color::Hex(0x1a1428));
  });
  p.Sprite("Sprites/UiToggleOn", [](Canvas& c, SpriteJob&) { Toggle(c, true); });
  p.Sprite("Sprites/UiToggleOff", [](Canvas& c, SpriteJob&) { Toggle(c, false); });
  p.Sprite("Sprites/BadgeLock", [](Canvas& c, SpriteJob&) { Badge(c, false); });
  p.Sprite("Sprites/BadgeCompleted", [](Canvas& c, SpriteJob&) { Badge(c, true); });
  p.Sprite("Sprites/IconPistol", [](Canvas& c, SpriteJob&) { Icon(c, emblem::Pistol); });
  p.Sprite("Sprites/IconMinigun", [](Canvas& c, SpriteJob&) { Icon(c, emblem::Minigun); });
  p.Sprite("Sprites/IconCannon", [](Canvas& c, SpriteJob&) { Icon(c, emblem::Cannon); });
  p.Sprite("Sprites/IconHealth", [](Canvas& c, SpriteJob&) { Icon(c, emblem::Cross); });
  p.Sprite("Sprites/IconShield", [](Canvas& c, SpriteJob&) { Icon(c, emblem::Shield); });
  p.Sprite("Sprites/IconNitro", [](Canvas& c, SpriteJob&) { Icon(c, emblem::Bolt); });
  // Drawn without Icon because CoinFace also takes a centre and radius, which Icon's function
  // pointer cannot pass. The outline from Finish is therefore not added here.
  p.Sprite("Sprites/IconCoin", [](Canvas& c, SpriteJob&) {
    Fit(c, 100, 100, 2);
    emblem::CoinFace(c, 50, 50, 44);
    c.transform = {};
  });
  p.Sprite("Sprites/IconRadar", [](Canvas& c, SpriteJob&) { Icon(c, emblem::Radar); });
  p.Sprite("Sprites/Crosshair", [](Canvas& c, SpriteJob&) { Crosshair(c); });
}
