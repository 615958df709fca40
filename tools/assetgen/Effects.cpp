// Bullets, casings, muzzle flashes, explosions and the other effects. Animated effects are frame
// strips: each frame is drawn from the same fixed set of particles at its own moment, so the
// motion is continuous from frame to frame.
#include <algorithm>
#include <cmath>

#include "Kit.h"
#include "Producers.h"

using namespace kit;

namespace {

// Cubic ease-out: fast at the start and flat at the end, so t = 0.5 already gives 0.875. Keep t at
// or below 1, because past 1 the cubed term turns negative and the result overshoots.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

// Particles that stay the same from frame to frame.
Rng Fixed(const SpriteJob& job) { return Rng::For(7, job.asset.path); }

// A fireball that blooms into smoke. t runs 0..1 over the strip.
void Blast(Canvas& c, const SpriteJob& job, float size, int blobs, bool big) {
  Rng r = Fixed(job);
  // Samples the middle of the frame's time slot. With 8 frames t runs from 0.0625 to 0.9375, so
  // the first frame already has some size and the last one has not quite faded out. A frame count
  // of zero would break the division.
  float t = (job.frame + 0.5f) / job.frames;
  float cx = c.width() * 0.5f, cy = c.height() * 0.5f;
  struct Blob {
    float ang, dist, rad, heat;
  };
  std::vector<Blob> list;
  // Braced initialisers are evaluated left to right, so the random numbers reach angle, distance,
  // radius and heat in a fixed order. Adding or swapping a draw here changes the look of the whole
  // explosion.
  for (int i = 0; i < blobs; ++i) list.push_back({r.Range(0, 2 * kPi), r.Range(0.05f, 0.55f), r.Range(0.18f, 0.34f), r.Range(0.6f, 1.0f)});
  // Growth finishes at t = 0.625 and then holds at 1; the min keeps EaseOut within its range.
  float grow = EaseOut(std::min(1.0f, t * 1.6f));
  // Shockwave ring in the first frames.
  if (t < 0.45f) {
    // The ring runs from a quarter of the size to the full size while its opacity falls from 0.7
    // to 0, both ending at t = 0.45, so it is already invisible when the branch stops drawing it.
    // At t = 0.225 the radius is 0.625 of the size and the opacity 0.35.
    float rr = size * (0.25f + 0.75f * t / 0.45f);
    c.Fill(Path::Ring(cx, cy, rr, rr * 0.9f), Color{1, 0.95f, 0.8f, 1}, 0.7f * (1 - t / 0.45f));
  }
  // Smoke behind: grows and rises, fading out.
  float smokeA = std::clamp((t - 0.15f) * 2.5f, 0.0f, 1.0f) * std::clamp((1.0f - t) * 2.2f, 0.0f, 1.0f);
  // The smoke fades in from t = 0.15 to 0.55 and starts to fade out at about 0.545, so it peaks
  // near the middle of the strip. It has its own loop so that all the smoke lies under all the
  // fire.
  for (const Blob& b : list) {
    float d = size * b.dist * (0.6f + 0.7f * grow);
    // The vertical spread is flattened to 80 percent and y grows downward, so subtracting lifts
    // the cloud. The smoke climbs 0.25 of the size over the strip against 0.15 for the fire, which
    // lets it pull away upward.
    float x = cx + std::cos(b.ang) * d, y = cy + std::sin(b.ang) * d * 0.8f - size * 0.25f * t;
    float rad = size * b.rad * (0.7f + 0.8f * grow);
    Color smoke = Color::Hex(big ? 0x4a4048 : 0x5a5058);
    c.Fill(Path::Circle(x, y, rad), Paint::Radial({x - rad * 0.3f, y - rad * 0.3f}, rad * 1.2f, smoke.Shade(0.25f), smoke.Shade(-0.3f)), smokeA * 0.9f);
  }
  // Fire: hot at first, cooling to deep red, shrinking into the smoke.
  float fireA = std::clamp((0.85f - t) * 2.0f, 0.0f, 1.0f);
  // The same blobs serve again, so flames keep the angles of their smoke but sit nearer the
  // centre. Fire opacity holds at 1 until t = 0.35 and reaches 0 at 0.85.
  for (const Blob& b : list) {
    float d = size * b.dist * (0.4f + 0.6f * grow);
    float x = cx + std::cos(b.ang) * d, y = cy + std::sin(b.ang) * d * 0.8f - size * 0.15f * t;
    float rad = size * b.rad * (0.5f + 0.7f * grow) * (1.0f - 0.5f * std::max(0.0f, t - 0.4f));
    // Cooling is linear: a blob that starts at heat 0.6 is down to 0 by t = 0.67, while one at 1.0
    // still has a little left at the end. The clamp keeps the mixing weight within 0 and 1.
    float heat = std::clamp(b.heat - t * 0.9f, 0.0f, 1.0f);
    Color inner = Color::Mix(Color::Hex(0xff6a1a), Color::Hex(0xfff4b0), heat);
    Color outer = Color::Mix(Color::Hex(0xa8201a), Color::Hex(0xff8a1a), heat);
    c.Fill(Path::Circle(x, y, rad), Paint::Radial({x, y - rad * 0.2f}, rad, inner, outer), fireA);
  }
  // White-hot core flash.
  if (t < 0.35f) {
    float cr = size * 0.35f * (1 - t / 0.35f) + size * 0.1f;
    GlowDot(c, {cx, cy}, cr * 1.6f, Color{1, 1, 0.9f, 1}, 1.0f);
  }
  // Debris sparks flying out.
  Rng sr = Rng::For(11, job.asset.path);
  // Sparks draw from a generator of their own, so a change in the number of blobs does not move
  // them.
  for (int i = 0; i < (big ? 14 : 8); ++i) {
    float ang = sr.Range(0, 2 * kPi), speed = sr.Range(0.5f, 1.0f);
    // d0 is the leading end and d1 the trailing one. The streak is 0.12 of the size long at t = 0
    // and shrinks towards nothing as the spark slows down.
    float d0 = size * (0.15f + 0.85f * EaseOut(t) * speed), d1 = d0 - size * 0.12f * (1 - t);
    Vec2 a{cx + std::cos(ang) * d1, cy + std::sin(ang) * d1}, b{cx + std::cos(ang) * d0, cy + std::sin(ang) * d0};
    c.Stroke(Path::Line({a, b}), big ? 3.0f : 2.0f, Color::Hex(0xffd27a), std::clamp(1.2f - t * 1.4f, 0.0f, 1.0f));
  }
}

// Points right: the streak is a lens that is widest at 70 percent of the width and comes to a
// point 2 units from either edge. The colour goes from a transparent tail on the left to the head
// colour on the right.
void Tracer(Canvas& c, Color head, Color tail, float thickness) {
  float w = c.width(), h = c.height(), cy = h * 0.5f;
  Path streak = Path::Smooth({{w - 2, cy}, {w * 0.7f, cy - thickness * 0.5f}, {2, cy}, {w * 0.7f, cy + thickness * 0.5f}}, 0.8f);
  c.Fill(streak, Paint::Linear({0, cy}, {w, cy}, {{0, tail.WithAlpha(0)}, {0.6f, tail}, {1, head}}));
  // The core covers 45 to 98 percent of the width. Its corner radius is half its height, which
  // makes the ends fully round: thickness 9 gives a height of 3.96 and a radius of 1.98.
  Path core = Path::RoundRect(w * 0.45f, cy - thickness * 0.22f, w * 0.53f, thickness * 0.44f, thickness * 0.22f);
  c.Fill(core, Paint::Linear({w * 0.45f, cy}, {w, cy}, Color{1, 1, 1, 0}, Color{1, 1, 0.95f, 1}));
}

void Orb(Canvas& c, Color glow, Color core, bool spiky) {
  float w = c.width(), cx = w * 0.5f, cy = c.height() * 0.5f;
  GlowDot(c, {cx, cy}, w * 0.5f, glow, 0.9f);
  // The star goes under the core disc. Its inner radius of 0.2 widths is smaller than the disc's
  // 0.22, so just the tips stick out.
  if (spiky) c.Fill(Path::Star(cx, cy, w * 0.42f, w * 0.2f, 8, 0.2f), glow.Shade(0.2f), 0.9f);
  c.Fill(Path::Circle(cx, cy, w * 0.22f), Paint::Radial({cx - w * 0.05f, cy - w * 0.05f}, w * 0.22f, Color{1, 1, 1, 1}, core));
  c.Stroke(Path::Circle(cx, cy, w * 0.22f), 1.2f, glow.Shade(-0.4f), 0.6f);
}

// The enemies' shot must never pass for the player's warm, streaked tracers: a cold magenta
// four-point star with a dark rim, round and pointed where the tracers are long and soft, and
// drawn in its own colours (it is not tinted per world).
void EnemyShot(Canvas& c) {
  float w = c.width(), cx = w * 0.5f, cy = c.height() * 0.5f;
  const Color glow = Color::Hex(0xe02cff);
  GlowDot(c, {cx, cy}, w * 0.5f, glow, 0.55f);
  // Four points are half a pi apart, so turning by a quarter of pi puts them midway between the
  // directions of an unturned star.
  Path star = Path::Star(cx, cy, w * 0.44f, w * 0.17f, 4, kPi * 0.25f);
  c.Fill(star, Paint::Radial({cx, cy}, w * 0.44f, Color::Hex(0xffd0ff), glow));
  OuterLine(c, star, 1.6f, Color::Hex(0x2a0634));
  // The white centre, 0.12 of the width, stays within the star's inner radius of 0.17 and so
  // leaves the dark rim untouched.
  c.Fill(Path::Circle(cx, cy, w * 0.12f), Color{1, 1, 1, 1});
}

void Flash(Canvas& c, const SpriteJob& job, float scale, Color outer, Color inner) {
  float t = job.Progress();
  float w = c.width(), h = c.height(), cy = h * 0.5f;
  // The flash swells from 0.8 to about 1.14 of its scale during the first third, then shrinks
  // steadily from 1.1 to about 0.31 at t = 1.
  float k = scale * (t < 0.34f ? 0.8f + t : 1.1f - (t - 0.34f) * 1.2f);
  float len = w * 0.9f * k, spread = h * 0.42f * k;
  // The left edge stays at x = 2 whatever the scale, so the flame keeps its root at the muzzle
  // while the tip moves in and out.
  Path outerShape = Path::Polygon({{2, cy - spread * 0.35f}, {len * 0.45f, cy - spread}, {len * 0.55f, cy - spread * 0.3f}, {len, cy},
                                   {len * 0.55f, cy + spread * 0.3f}, {len * 0.45f, cy + spread}, {2, cy + spread * 0.35f}});
  c.Fill(outerShape, outer, 0.9f);
  Path innerShape = Path::Polygon({{2, cy - spread * 0.2f}, {len * 0.35f, cy - spread * 0.55f}, {len * 0.42f, cy - spread * 0.15f},
                                   {len * 0.78f, cy}, {len * 0.42f, cy + spread * 0.15f}, {len * 0.35f, cy + spread * 0.55f}, {2, cy + spread * 0.2f}});
  c.Fill(innerShape, inner);
  c.Fill(Path::Ellipse(w * 0.12f, cy, w * 0.16f * k, h * 0.2f * k), Color{1, 1, 1, 1});
  GlowDot(c, {w * 0.2f, cy}, h * 0.5f * k, outer, 0.5f);
}

// A jagged crack from an impact point, thinning as it runs, with the odd side branch.
void Crack(Canvas& c, Rng& r, Vec2 start, float ang, float len, float width, int depth) {
  Vec2 p = start;
  int steps = 5;
  for (int i = 0; i < steps; ++i) {
    // The turn is added to the running angle, so the crack wanders away from its first direction
    // instead of jittering around it.
    ang += r.Signed() * 0.45f;
    Vec2 q = p + Vec2{std::cos(ang), std::sin(ang) * 0.8f} * (len / steps);
    // The product is a float before the division, so no integer division occurs. Over five steps
    // the width drops from full to 40 percent.
    float wdt = width * (1.0f - 0.75f * i / steps);
    c.Stroke(Path::Line({p, q}), wdt, Color{1, 1, 1, 1}, 0.95f);
    // A branch gets 45 percent of the length and one level less depth, which is what ends the
    // recursion. At depth 0 the test stops before drawing a random number. Branches use the same
    // generator, so they shift the rest of the parent crack.
    if (depth > 0 && r.Float() < 0.3f) Crack(c, r, q, ang + (r.Float() < 0.5f ? -0.9f : 0.9f), len * 0.45f, wdt * 0.7f, depth - 1);
    p = q;
  }
}

// An impact: a chipped hole with cracks running out of it.
void Impact(Canvas& c, Rng& r, Vec2 at, float size) {
  std::vector<Vec2> chip;
  for (int k = 0; k < 9; ++k) {
    // Nine corners at even angles get random radii, which makes the hole ragged without letting
    // its outline cross itself. For size 42 the radii lie between about 5 and 9.2.
    float a = 2 * kPi * k / 9, rr = size * r.Range(0.12f, 0.22f);
    chip.push_back({at.x + std::cos(a) * rr, at.y + std::sin(a) * rr});
  }
  c.Fill(Path::Polygon(chip), Color{1, 1, 1, 1});
  int rays = 5 + r.Int(0, 2);
  for (int k = 0; k < rays; ++k) {
    float a = 2 * kPi * k / rays + r.Signed() * 0.3f;
    // Cracks start at the centre, under the chip; both are white, so they join without a seam.
    // Depth 1 allows side branches that do not branch again.
    Crack(c, r, at, a, size * r.Range(0.6f, 1.0f), 2.2f, 1);
  }
}

// Both bars go into one path that is filled once, so a half-transparent cross is painted in a
// single pass. The outline call takes no opacity, so the fade has to travel in the colour's alpha.
void Cross(Canvas& c, float x, float y, float s, Color col, float a) {
  Path p = Path::RoundRect(x - s * 0.18f, y - s * 0.5f, s * 0.36f, s, s * 0.1f);
  p.Add(Path::RoundRect(x - s * 0.5f, y - s * 0.18f, s, s * 0.36f, s * 0.1f));
  c.Fill(p, col, a);
  OuterLine(c, p, 1.2f, col.Shade(-0.5f).WithAlpha(a));
}

}  // namespace

// Ties sprite paths to drawing functions. Many of them scale with the canvas, but the casings,
// Ember, TrailPuff, SpeedLine and HealthCrack use fixed coordinates and must be reworked if their
// canvas size changes.
void RegisterEffects(Producers& p) {
  p.Sprite("Sprites/BulletPistol", [](Canvas& c, SpriteJob&) { Tracer(c, Color::Hex(0xfff2a0), Color::Hex(0xffa62a), 9); });
  p.Sprite("Sprites/BulletMinigun", [](Canvas& c, SpriteJob&) { Tracer(c, Color::Hex(0xffe08a), Color::Hex(0xff6a1a), 7); });
  p.Sprite("Sprites/BulletCannon", [](Canvas& c, SpriteJob&) {
    // The width serves for both axes here, as in many of the burst effects below, so the canvas
    // has to be square for the drawing to be centred.
    float w = c.width();
    GlowDot(c, {w * 0.5f, w * 0.5f}, w * 0.5f, Color::Hex(0xff7a2a), 0.8f);
    Path ball = Path::Circle(w * 0.5f, w * 0.5f, w * 0.3f);
    c.Fill(ball, Paint::Radial({w * 0.42f, w * 0.4f}, w * 0.34f, {{0, Color::Hex(0x8a8f9c)}, {0.5f, Color::Hex(0x3a3c46)}, {1, Color::Hex(0x15141c)}}));
    Rims(c, ball, 1.0f, 0.5f, 3);
    c.Stroke(ball, 1.4f, Color::Hex(0x0e0d12));
    c.Fill(Path::Ellipse(w * 0.4f, w * 0.36f, w * 0.08f, w * 0.05f), Color{1, 1, 1, 1}, 0.8f);
  });
  p.Sprite("Sprites/BulletEnemy", [](Canvas& c, SpriteJob&) { EnemyShot(c); });
  p.Sprite("Sprites/BulletBoss", [](Canvas& c, SpriteJob&) { Orb(c, Color::Hex(0xc04aff), Color::Hex(0xe0a0ff), true); });
  p.Sprite("Sprites/BulletCasing", [](Canvas& c, SpriteJob&) {
    Part(c, Path::RoundRect(1, 1.5f, 14, 5, 1.5f), Color::Hex(0xe0b040), 0.8f);
    c.Fill(Path::Rect(11, 1.5f, 2, 5), Color::Hex(0xa07020));
  });
  p.Sprite("Sprites/ShellCasing", [](Canvas& c, SpriteJob&) {
    Part(c, Path::RoundRect(1, 1.5f, 16, 9, 2), Color::Hex(0xd6303a), 0.8f);
    // The brass base starts at x = 16 while the red hull ends at 17; drawn second, it covers the
    // joint.
    Part(c, Path::RoundRect(16, 1, 9, 10, 1.5f), Color::Hex(0xe0b040), 0.8f);
  });

  p.Sprite("Sprites/MuzzleFlashPistol", [](Canvas& c, SpriteJob& j) { Flash(c, j, 0.85f, Color::Hex(0xffa030), Color::Hex(0xfff0a0)); });
  p.Sprite("Sprites/MuzzleFlashMinigun", [](Canvas& c, SpriteJob& j) { Flash(c, j, 0.75f, Color::Hex(0xff7a20), Color::Hex(0xffe08a)); });
  p.Sprite("Sprites/MuzzleFlashCannon", [](Canvas& c, SpriteJob& j) {
    Flash(c, j, 1.0f, Color::Hex(0xff6a1a), Color::Hex(0xfff0b0));
    float t = j.Progress();
    for (int i = 0; i < 3; ++i) {
      // Three puffs start at 30, 50 and 70 percent of the width and drift right by a fifth of it.
      // Their opacity grows with t, so smoke takes over as the flame shrinks.
      float x = c.width() * (0.3f + 0.2f * i + 0.2f * t), y = c.height() * (0.5f + (i - 1) * 0.18f);
      c.Fill(Path::Circle(x, y, c.height() * (0.12f + 0.1f * t)), Color::Hex(0x8a8088), 0.5f * t);
    }
  });
  p.Sprite("Sprites/MuzzleFlashEnemy", [](Canvas& c, SpriteJob& j) {
    Flash(c, j, 0.8f, Color::Hex(0xff3a5a), Color::Hex(0xffc0c8));
    // Flash builds its flame pointing right, so the finished picture is mirrored. This has to stay
    // the last step.
    c.FlipHorizontal();
  });

  p.Sprite("Sprites/ExplosionSmall", [](Canvas& c, SpriteJob& j) { Blast(c, j, c.width() * 0.36f, 9, false); });
  // At full growth smoke reaches sideways at most 0.55 * 1.3 + 0.34 * 1.5 = 1.225 sizes, here
  // 0.466 of the width. A size factor above about 0.408 could push it over the edge.
  p.Sprite("Sprites/ExplosionLarge", [](Canvas& c, SpriteJob& j) { Blast(c, j, c.width() * 0.38f, 16, true); });
  p.Sprite("Sprites/HitSpark", [](Canvas& c, SpriteJob& j) {
    float t = (j.frame + 0.5f) / j.frames, w = c.width(), cx = w * 0.5f;
    Rng r = Fixed(j);
    float a = 1 - t;
    GlowDot(c, {cx, cx}, w * 0.45f * (1 - t * 0.5f), Color::Hex(0xffc040), a);
    // The star's turn is the first number taken from the generator; the spark angles follow, so
    // this order fixes the whole picture.
    c.Fill(Path::Star(cx, cx, w * 0.42f * (0.5f + t), w * 0.1f, 6, r.Range(0, 1)), Color::Hex(0xfff4c0), a);
    for (int i = 0; i < 7; ++i) {
      float ang = r.Range(0, 2 * kPi), d = w * (0.1f + 0.38f * EaseOut(t));
      c.Fill(Path::Circle(cx + std::cos(ang) * d, cx + std::sin(ang) * d, 2.2f * (1 - t) + 0.5f), Color::Hex(0xffe08a), a);
    }
  });
  p.Sprite("Sprites/ShieldHit", [](Canvas& c, SpriteJob& j) {
    float t = (j.frame + 0.5f) / j.frames, w = c.width(), cx = w * 0.5f;
    float r = w * (0.15f + 0.32f * EaseOut(t)), a = 1 - t;
    Color cyan = Color::Hex(0x6ff0ff);
    c.Fill(Path::Ring(cx, cx, r, r * 0.8f), cyan, a);
    for (int i = 0; i < 6; ++i) {
      float ang = i * kPi / 3 + 0.3f;
      float hx = cx + std::cos(ang) * r * 0.55f, hy = cx + std::sin(ang) * r * 0.55f;
      std::vector<Vec2> hex;
      // The cells reach at most 0.55 + 0.22 = 0.77 of the ring radius and so stay inside its inner
      // edge at 0.8, at any t.
      for (int k = 0; k < 6; ++k) hex.push_back({hx + std::cos(k * kPi / 3) * r * 0.22f, hy + std::sin(k * kPi / 3) * r * 0.22f});
      c.Stroke(Path::Polygon(hex), 1.6f, cyan, a * 0.8f);
    }
    GlowDot(c, {cx, cx}, r, cyan, a * 0.7f);
  });
  p.Sprite("Sprites/CollectBurst", [](Canvas& c, SpriteJob& j) {
    float t = (j.frame + 0.5f) / j.frames, w = c.width(), cx = w * 0.5f;
    float r = w * (0.12f + 0.34f * EaseOut(t)), a = 1 - t * t;
    // The inner radius rises from 75 towards 95 percent of the outer one, so the ring thins as it
    // spreads.
    c.Fill(Path::Ring(cx, cx, r, r * (0.75f + 0.2f * t)), Color::Hex(0xfff4c0), a);
    Rng rr = Fixed(j);
    for (int i = 0; i < 8; ++i) {
      float ang = i * kPi / 4 + 0.2f, d = r * 1.05f;
      float s = w * 0.07f * (1 - t * 0.6f) * rr.Range(0.7f, 1.2f);
      c.Fill(Path::Star(cx + std::cos(ang) * d, cx + std::sin(ang) * d, s, s * 0.35f, 4, 0), Color::Hex(0xffe070), a);
    }
    GlowDot(c, {cx, cx}, w * 0.3f * (1 - t), Color{1, 1, 0.8f, 1}, a);
  });
  p.Sprite("Sprites/HealEffect", [](Canvas& c, SpriteJob& j) {
    float t = (j.frame + 0.5f) / j.frames, w = c.width(), cx = w * 0.5f;
    Color green = Color::Hex(0x5fe07a);
    float a = std::sin(t * kPi);
    c.Fill(Path::Ring(cx, cx, w * 0.44f, w * 0.38f), green, a * 0.5f);
    GlowDot(c, {cx, cx}, w * 0.45f, green, a * 0.45f);
    Rng r = Fixed(j);
    for (int i = 0; i < 7; ++i) {
      // A start delay of up to 0.4 plus a rise lasting 0.6 lets even the latest cross finish by t
      // = 1. Before its start and after its end the sine below gives zero opacity, so waiting
      // crosses stay hidden.
      float x = r.Range(w * 0.18f, w * 0.82f), y0 = r.Range(w * 0.6f, w * 0.9f), s = r.Range(12, 22), ph = r.Range(0, 0.4f);
      float tt = std::clamp((t - ph) / 0.6f, 0.0f, 1.0f);
      float y = y0 - tt * w * 0.5f;
      Cross(c, x, y, s, green.Shade(0.15f), std::sin(tt * kPi));
    }
  });
  p.Sprite("Sprites/RescueBurst", [](Canvas& c, SpriteJob& j) {
    float t = (j.frame + 0.5f) / j.frames, w = c.width(), cx = w * 0.5f;
    Rng r = Fixed(j);
    Color colors[] = {Color::Hex(0xff5a5a), Color::Hex(0xffd23a), Color::Hex(0x4ad0ff), Color::Hex(0x6ae07a), Color::Hex(0xd07aff)};
    float a = 1 - t * t;
    c.Fill(Path::Ring(cx, cx, w * (0.1f + 0.36f * EaseOut(t)), w * (0.08f + 0.33f * EaseOut(t))), kWhite, a * 0.8f);
    for (int i = 0; i < 22; ++i) {
      float ang = r.Range(0, 2 * kPi), sp = r.Range(0.4f, 1.0f), spin = r.Range(-6, 6);
      float d = w * 0.45f * EaseOut(t) * sp;
      // The squared term adds a fall that gathers speed, like gravity on confetti.
      float x = cx + std::cos(ang) * d, y = cx + std::sin(ang) * d + w * 0.15f * t * t;
      Affine saved = c.transform;
      // Turns the scrap about its own centre. The old transform is put back after the fill, or the
      // next scraps and the star would be turned as well.
      c.transform = Affine::RotationAbout(spin * t + ang, x, y);
      c.Fill(Path::Rect(x - 4, y - 2, 8, 4), colors[i % 5], a);
      c.transform = saved;
    }
    c.Fill(Path::Star(cx, cx, w * 0.2f * (1 - t) + 2, w * 0.08f * (1 - t) + 1, 5, 0), Color::Hex(0xffe070), a);
  });
  p.Sprite("Sprites/SmokePuff", [](Canvas& c, SpriteJob& j) {
    Rng r = Fixed(j);
    float w = c.width();
    for (int i = 0; i < 6; ++i) {
      float ang = i * kPi / 3 + r.Range(0, 0.5f), d = w * 0.16f;
      float x = w * 0.5f + std::cos(ang) * d, y = w * 0.52f + std::sin(ang) * d, rad = w * r.Range(0.16f, 0.22f);
      c.Fill(Path::Circle(x, y, rad), Paint::Radial({x - rad * 0.3f, y - rad * 0.4f}, rad * 1.3f, Color::Hex(0xf4f2f0), Color::Hex(0xa8a4a8)));
    }
    // A last disc over the middle hides the seams where the six lobes meet.
    c.Fill(Path::Circle(w * 0.5f, w * 0.5f, w * 0.24f), Paint::Radial({w * 0.42f, w * 0.4f}, w * 0.3f, Color::Hex(0xffffff), Color::Hex(0xb8b4b8)));
  });
  p.Sprite("Sprites/Ember", [](Canvas& c, SpriteJob&) { GlowDot(c, {8, 8}, 8, Color::Hex(0xffa030), 1.0f); c.Fill(Path::Circle(8, 8, 2.2f), Color::Hex(0xfff0c0)); });
  p.Sprite("Sprites/TrailPuff", [](Canvas& c, SpriteJob&) {
    c.Fill(Path::Circle(16, 16, 15), Paint::Radial({16, 16}, 15, {{0, Color{1, 1, 1, 0.95f}}, {0.6f, Color{1, 1, 1, 0.6f}}, {1, Color{1, 1, 1, 0}}}));
  });
  p.Sprite("Sprites/SpeedLine", [](Canvas& c, SpriteJob&) {
    c.Fill(Path::RoundRect(0, 2, 256, 4, 2), Paint::Linear({0, 4}, {256, 4}, {{0, Color{1, 1, 1, 0}}, {0.7f, Color{1, 1, 1, 0.9f}}, {1, Color{1, 1, 1, 0}}}));
  });
  p.Sprite("Sprites/ShieldBubble", [](Canvas& c, SpriteJob&) {
    float w = c.width(), cx = w * 0.5f, r = w * 0.47f;
    Color cyan = Color::Hex(0x6fe8ff);
    c.Fill(Path::Circle(cx, cx, r), Paint::Radial({cx, cx}, r, {{0, cyan.WithAlpha(0.05f)}, {0.7f, cyan.WithAlpha(0.16f)}, {0.93f, cyan.WithAlpha(0.5f)}, {1, cyan.WithAlpha(0.85f)}}));
    Mask inside = c.MaskOf(Path::Circle(cx, cx, r));
    for (int row = -5; row <= 5; ++row) {
      for (int col = -5; col <= 5; ++col) {
        // Odd rows shift by half the 26-unit pitch to form a honeycomb. For negative odd rows the
        // remainder is -1, which still counts as true, so both halves line up.
        float hx = cx + col * 26.0f + (row % 2 ? 13.0f : 0.0f), hy = cx + row * 22.5f;
        std::vector<Vec2> hex;
        for (int k = 0; k < 6; ++k) hex.push_back({hx + std::cos(k * kPi / 3 + kPi / 6) * 14.5f, hy + std::sin(k * kPi / 3 + kPi / 6) * 14.5f});
        // Opacity grows with the square of the distance: 0.08 at the centre and 0.38 at the rim,
        // which keeps the middle clear. The mask cuts off cells that cross the edge.
        float edge = std::hypot(hx - cx, hy - cx) / r;
        c.Stroke(Path::Polygon(hex), 1.0f, cyan, 0.08f + 0.3f * edge * edge, &inside);
      }
    }
    c.Stroke(Path::Circle(cx, cx, r), 2.4f, Color::Hex(0xc8f8ff), 0.9f);
    c.Fill(Path::Arc(cx, cx, r * 0.86f, r * 0.74f, kPi * 1.1f, kPi * 1.45f), Color{1, 1, 1, 1}, 0.7f);
    c.Fill(Path::Circle(cx - r * 0.38f, cx - r * 0.62f, r * 0.05f), Color{1, 1, 1, 1}, 0.8f);
  });
  for (int level = 1; level <= 3; ++level) {
    // The level is captured by value, so each function keeps its own number after the loop has
    // moved on.
    p.Sprite("Sprites/HealthCrack" + std::to_string(level), [level](Canvas& c, SpriteJob& j) {
      // One more impact per level, spread along the body; the airplane's sprite masks them.
      Rng r = Fixed(j);
      const Vec2 spots[] = {{120, 50}, {70, 56}, {158, 46}};
      for (int i = 0; i < level; ++i) Impact(c, r, {spots[i].x + r.Signed() * 6, spots[i].y + r.Signed() * 4}, 30 + level * 4.0f);
    });
  }
  p.Sprite("Sprites/DamageVignette", [](Canvas& c, SpriteJob&) {
    float w = c.width(), h = c.height();
    c.Fill(Path::Rect(0, 0, w, h), Paint::Radial({w * 0.5f, h * 0.5f}, w * 0.62f, {{0, Color::Hex(0xc01020, 0)}, {0.55f, Color::Hex(0xc01020, 0)}, {1, Color::Hex(0x900010, 0.85f)}})
                                         .WithAspect(h / w * 1.2f));
  });
}
