// The player's airplanes, one per skin, facing right in a 200 × 100 design box, and their
// hangar thumbnails.
#include <cmath>
#include <functional>
#include <map>

#include "Kit.h"
#include "Producers.h"

using namespace kit;

namespace {

// Each plane is drawn in two passes: the body (outlined afterwards) and the overlay of things
// that glow or blur (propellers, flames, insect wings), which get no outline.
using PlaneFn = std::function<void(Canvas&, Rng&, bool overlay)>;


// The body pass paints from back to front: far wing, tail, fuselage with its markings, cockpit,
// near wing, and the nose last. The overlay pass adds just the propeller, centred on that nose.
void Airplane(Canvas& c, Rng&, bool overlay) {
  if (overlay) {
    Propeller(c, 179, 48, 5, 40);
    return;
  }
  Color red = Color::Hex(0xe5483f), cream = Color::Hex(0xf4e6c8), steel = Color::Hex(0x8d93a3);
  // The far wing comes before the fuselage, which then hides its root.
  Part(c, Path::Smooth({{78, 55}, {128, 50}, {140, 53}, {128, 58}, {82, 61}}), red.Shade(-0.35f));
  Part(c, Path::Smooth({{24, 44}, {14, 16}, {22, 12}, {34, 16}, {54, 42}}, 0.6f), red);
  Part(c, Path::Smooth({{18, 47}, {44, 45}, {48, 50}, {20, 53}}), red.Shade(-0.3f));
  Path body = Path::Smooth({{160, 36}, {130, 31}, {95, 35}, {58, 41}, {28, 40}, {16, 44}, {22, 54}, {50, 60},
                            {100, 65}, {140, 63}, {162, 58}, {166, 47}});
  Part(c, body, cream);
  Mask bodyMask = c.MaskOf(body);
  // The stripe reaches past the nose, and the mask trims it to the fuselage.
  c.Fill(Path::Smooth({{165, 44}, {110, 43}, {60, 47}, {18, 48}, {18, 52}, {60, 53}, {110, 52}, {165, 53}}, 0.5f), red, 1, &bodyMask);
  // A plain rectangle is enough for the red nose section, because the mask gives it the fuselage's
  // curved outline. The line after it marks the edge at x = 142.
  c.Fill(Path::Rect(142, 20, 40, 60), red, 1, &bodyMask);
  c.Stroke(Path::Line({{142, 30}, {142, 66}}), 1.6f, red.Shade(-0.6f), 1, &bodyMask);
  // Comes after the stripe and nose paint, which would otherwise cover it.
  Rims(c, body, 0.8f, 0.9f, 4.0f);
  c.Stroke(Path::Line({{118, 33}, {121, 64}}), 0.9f, cream.Shade(-0.55f), 0.8f, &bodyMask);
  c.Stroke(Path::Line({{70, 39}, {72, 62}}), 0.9f, cream.Shade(-0.55f), 0.8f, &bodyMask);
  Rivets(c, {126, 36}, {126, 61}, 6, cream.Shade(-0.4f), 0.8f);
  Roundel(c, 92, 53, 7.5f, {Color::Hex(0x2b4b8c), kWhite, red});
  Glass(c, Path::Smooth({{100, 35}, {110, 24}, {126, 22}, {138, 32}, {136, 36}, {104, 37}}));
  c.Stroke(Path::Line({{120, 23}, {118, 36}}), 1.4f, red.Shade(-0.4f));
  // The near wing is painted over the fuselage, so it reads as being on the viewer's side.
  Path wing = Path::Smooth({{84, 58}, {134, 55}, {146, 60}, {132, 66}, {88, 67}, {78, 63}});
  Part(c, wing, red);
  c.Stroke(Path::Line({{96, 60}, {138, 58}}), 0.9f, red.Shade(-0.5f), 0.7f);
  Part(c, Path::Smooth({{16, 48}, {46, 47}, {50, 52}, {20, 55}}), red);
  Part(c, Path::RoundRect(146, 60, 9, 4, 2), steel.Shade(-0.3f), 0.8f);
  // The nose cone overlaps the front of the fuselage and so has to follow it.
  Part(c, Path::Smooth({{164, 38}, {176, 41}, {184, 48}, {176, 56}, {164, 58}}, 0.8f), cream);
}

// The wings belong to the overlay, so they are laid over the finished body and remain see-through
// without an outline.
void Hornet(Canvas& c, Rng&, bool overlay) {
  Color yellow = Color::Hex(0xf6c02c), black = Color::Hex(0x2c2733), wingTint = Color::Hex(0xd8f0ff);
  if (overlay) {
    // Buzzing wings: two translucent blurred blades above the thorax.
    for (int i = 0; i < 2; ++i) {
      float a = i == 0 ? -0.55f : -0.25f;
      Affine saved = c.transform;
      // Turns each blade about a point near its right end, so both wings stay attached at the
      // thorax while their tips spread apart. The two angles are about -32 and -14 degrees.
      c.transform = saved * Affine::RotationAbout(a, 118, 34);
      Path w = Path::Ellipse(92, 30, 30, 9);
      // Opacity rises from 0.15 at the tip to 0.55 at the root, which suggests a blur that widens
      // outwards.
      c.Fill(w, Paint::Linear({62, 30}, {122, 30}, wingTint.WithAlpha(0.15f), wingTint.WithAlpha(0.55f)));
      c.Stroke(w, 1.0f, Color::Hex(0x6a8aa8).WithAlpha(0.6f));
      c.Stroke(Path::SmoothLine({{118, 31}, {96, 28}, {70, 31}}), 0.7f, Color::Hex(0x6a8aa8).WithAlpha(0.5f));
      // Restored inside the loop so the second blade's rotation does not add to the first.
      c.transform = saved;
    }
    return;
  }
  // Abdomen with stripes and a stinger.
  Path sting = Path::Polygon({{22, 58}, {2, 66}, {24, 66}});
  // The stinger goes first so that the abdomen covers its wide end.
  Part(c, sting, black, 1.2f);
  Path abdomen = Path::Smooth({{100, 44}, {70, 34}, {40, 38}, {18, 54}, {22, 66}, {48, 74}, {84, 70}, {104, 58}});
  Part(c, abdomen, yellow);
  Mask ab = c.MaskOf(abdomen);
  for (float x : {34.0f, 56.0f, 78.0f}) {
    // Each stripe leans left by 4 units from top to bottom: for x = 34 it spans 28 to 40 at the
    // top and 24 to 36 at the bottom. The ends lie outside the abdomen and are masked away.
    c.Fill(Path::Polygon({{x - 6, 20}, {x + 6, 20}, {x + 2, 90}, {x - 10, 90}}), black, 1, &ab);
  }
  Rims(c, abdomen, 0.9f, 0.8f, 5.0f);
  // Thorax / cockpit section with a jet intake.
  Path thorax = Path::Smooth({{168, 50}, {150, 36}, {118, 34}, {98, 44}, {100, 62}, {124, 68}, {156, 64}});
  // The thorax overlaps the front of the abdomen, which hides the seam between the two shapes.
  Part(c, thorax, black);
  Mask th = c.MaskOf(thorax);
  c.Fill(Path::Rect(96, 52, 80, 5), yellow, 1, &th);
  Rims(c, thorax, 1.0f, 0.6f, 4.0f);
  // Big compound-eye canopy.
  Glass(c, Path::Smooth({{150, 40}, {166, 44}, {174, 54}, {164, 60}, {150, 54}}), Color::Hex(0xc23b2b));
  // Antennae and legs tucked.
  c.Stroke(Path::SmoothLine({{160, 40}, {172, 26}, {186, 22}}), 2.0f, black);
  c.Stroke(Path::SmoothLine({{154, 38}, {160, 22}, {172, 14}}), 2.0f, black);
  c.Stroke(Path::SmoothLine({{120, 66}, {126, 76}, {138, 80}}), 2.4f, black);
  c.Stroke(Path::SmoothLine({{134, 66}, {142, 76}, {154, 78}}), 2.4f, black);
  // Engine pod under the abdomen.
  Part(c, Path::RoundRect(44, 70, 40, 11, 5), Color::Hex(0x9aa3b5), 1.2f);
  // A dark ellipse centred on the pod's left end makes it look like an open pipe.
  Part(c, Path::Ellipse(44, 75.5f, 3, 5), Color::Hex(0x3a3540), 1.0f);
}

// The propeller sits at x = 12, behind the hull, so this ship is pushed rather than pulled. The
// sail takes the place of a wing.
void Viking(Canvas& c, Rng&, bool overlay) {
  Color wood = Color::Hex(0xb07440), woodDark = Color::Hex(0x7b4a26), sailA = Color::Hex(0xd8403a), sailB = Color::Hex(0xf2e3c0);
  if (overlay) {
    Propeller(c, 12, 52, 4, 30, Color::Hex(0x4a3826));
    return;
  }
  // Mast and striped sail (the wing).
  Part(c, Path::Rect(96, 8, 4, 44), woodDark, 1.0f);
  Path sail = Path::Smooth({{70, 12}, {100, 8}, {130, 12}, {126, 34}, {100, 40}, {74, 34}}, 0.5f);
  Part(c, sail, sailB);
  Mask sm = c.MaskOf(sail);
  // The bands are 11 wide and start 6 left of x, covering 72 to 83, 94 to 105 and 116 to 127. They
  // run the full height and rely on the mask for the sail's shape.
  for (float x : {78.0f, 100.0f, 122.0f}) c.Fill(Path::Rect(x - 6, 0, 11, 50), sailA, 1, &sm);
  Rims(c, sail, 0.7f, 0.8f, 3.0f);
  // Hull: a longship curving up into a tail and a dragon neck.
  Path hull = Path::Smooth({{16, 40}, {26, 50}, {60, 54}, {120, 54}, {160, 50}, {170, 40}, {176, 52}, {164, 70},
                            {120, 78}, {60, 78}, {28, 70}, {12, 52}});
  Part(c, hull, wood);
  Mask hm = c.MaskOf(hull);
  // Plank lines rise towards both ends to follow the hull's curve, and they extend past it so that
  // the mask ends them exactly at the edge.
  for (float y : {60.0f, 66.0f, 72.0f}) c.Stroke(Path::SmoothLine({{10, y - 6}, {60, y}, {120, y}, {180, y - 8}}), 1.0f, woodDark, 0.8f, &hm);
  Rims(c, hull, 0.7f, 1.0f, 5.0f);
  // Shields along the gunwale.
  Color shields[] = {Color::Hex(0xd8403a), Color::Hex(0x2f66a8), Color::Hex(0xf2c13a), Color::Hex(0x2f66a8), Color::Hex(0xd8403a)};
  for (int i = 0; i < 5; ++i) {
    // Centres run from 48 to 136 in steps of 22. With a diameter of 18 that leaves a gap of 4
    // between shields.
    float x = 48 + i * 22.0f;
    Part(c, Path::Circle(x, 57, 9), shields[i], 1.2f);
    c.Stroke(Path::Line({{x - 9, 57}, {x + 9, 57}}), 1.4f, shields[i].Shade(-0.4f), 0.6f);
    // The boss is drawn after the crossbar so that it covers the bar's middle.
    Part(c, Path::Circle(x, 57, 3), Color::Hex(0xc9ccd6), 0.8f);
  }
  // Dragon head on the prow.
  Path neck = Path::Smooth({{164, 52}, {172, 36}, {176, 22}, {186, 14}, {196, 20}, {194, 28}, {184, 28}, {180, 42}, {176, 56}});
  // The neck starts inside the hull's outline and is painted over it, so the two join without a
  // gap.
  Part(c, neck, Color::Hex(0x3f9a5a));
  Part(c, Path::Polygon({{180, 16}, {176, 6}, {186, 13}}), Color::Hex(0xe7c24a), 1.0f);
  c.Fill(Path::Circle(188, 19, 2.0f), Color::Hex(0xffe14a));
  // The pupil sits half a unit to the right of the eye's centre, which makes the dragon look
  // ahead.
  c.Fill(Path::Circle(188.5f, 19, 0.9f), kInk);
  // Curled tail.
  Part(c, Path::Smooth({{18, 44}, {10, 30}, {16, 20}, {26, 22}, {24, 30}, {20, 32}, {24, 46}}), wood);
}

// The flame is left to the overlay pass, so it is painted over the nozzle and keeps its soft edge.
void Space(Canvas& c, Rng&, bool overlay) {
  Color hull = Color::Hex(0xe9edf3), red = Color::Hex(0xe2453c), blue = Color::Hex(0x2f5fa8);
  if (overlay) {
    // Rocket flame.
    Path flame = Path::Smooth({{34, 40}, {18, 36}, {2, 50}, {18, 64}, {34, 60}});
    // The colour runs from the nozzle at x = 34 to full transparency at x = 2, so the tip fades
    // out instead of ending in a hard edge. Add blending brightens what lies beneath.
    c.Fill(flame, Paint::Linear({34, 50}, {2, 50}, {{0, Color::Hex(0xfff6c4)}, {0.4f, Color::Hex(0xffb23a)}, {1, Color::Hex(0xff4f1f).WithAlpha(0)}})
                      .WithBlend(Paint::Blend::Add));
    Path core = Path::Smooth({{34, 44}, {22, 46}, {14, 50}, {22, 54}, {34, 56}});
    c.Fill(core, Color::Hex(0xffffff), 0.8f);
    GlowDot(c, {30, 50}, 22, Color::Hex(0xff8a2a), 0.6f);
    return;
  }
  // Fins behind.
  Part(c, Path::Smooth({{60, 44}, {44, 20}, {36, 14}, {40, 30}, {40, 46}}, 0.5f), red.Shade(-0.25f));
  Path body = Path::Smooth({{190, 50}, {168, 38}, {130, 32}, {80, 33}, {44, 38}, {34, 50}, {44, 62}, {80, 67}, {130, 68}, {168, 62}});
  Part(c, body, hull);
  Mask bm = c.MaskOf(body);
  // These rectangles are taller than the rocket and the first also runs past its nose; the mask
  // turns them into a red nose, a grey tail section and a blue band.
  c.Fill(Path::Rect(150, 20, 60, 60), red, 1, &bm);
  c.Stroke(Path::Line({{150, 30}, {150, 70}}), 1.4f, red.Shade(-0.6f), 1, &bm);
  c.Fill(Path::Rect(30, 20, 22, 60), Color::Hex(0x9aa1ae), 1, &bm);
  c.Fill(Path::Rect(84, 20, 6, 60), blue, 1, &bm);
  Rims(c, body, 1.0f, 1.0f, 5.0f);
  Rivets(c, {100, 36}, {100, 64}, 7, hull.Shade(-0.35f), 0.8f);
  // Porthole with a brass ring.
  Part(c, Path::Circle(126, 48, 11), Color::Hex(0xd9a441), 1.2f);
  // The glass of radius 8 on a disc of radius 11 leaves a brass ring 3 units wide.
  Glass(c, Path::Circle(126, 48, 8), Color::Hex(0x3c74b4));
  // Near fin and nozzle.
  Part(c, Path::Smooth({{72, 58}, {48, 84}, {36, 92}, {40, 74}, {44, 56}}, 0.5f), red);
  Part(c, Path::Polygon({{40, 40}, {28, 36}, {28, 64}, {40, 60}}), Color::Hex(0x5b6170), 1.2f);
  c.Fill(Path::Rect(84, 44, 22, 3), blue, 0.9f);
}

// The bicycle is drawn first and the fish over it, so the top of the frame disappears behind the
// belly.
void Feeshcycle(Canvas& c, Rng&, bool overlay) {
  Color orange = Color::Hex(0xf58a2c), fin = Color::Hex(0xf7b84a), frame = Color::Hex(0x33a3c9), tire = Color::Hex(0x2e2a36);
  if (overlay) {
    Propeller(c, 188, 44, 4, 28, Color::Hex(0x39343f));
    return;
  }
  // Bicycle under the fish: wheels, frame, pedals.
  for (float x : {70.0f, 134.0f}) {
    // The tyre is a ring from radius 11 to 15. The faint disc after it has radius 11 and fills
    // just the hole.
    Part(c, Path::Ring(x, 78, 15, 11), tire, 1.0f);
    c.Fill(Path::Circle(x, 78, 11), Color::Hex(0xdfe6ee), 0.35f);
    for (int k = 0; k < 6; ++k) {
      // Six spokes, 60 degrees apart, end at the tyre's inner edge.
      float a = k * kPi / 3;
      c.Stroke(Path::Line({{x, 78}, {x + std::cos(a) * 11, 78 + std::sin(a) * 11}}), 0.8f, Color::Hex(0xbfc7d2));
    }
    Part(c, Path::Circle(x, 78, 2.5f), Color::Hex(0x9aa3b0), 0.8f);
  }
  // The outline is stroked first at 3.2, then the frame colour at 2.0 on the same points, leaving
  // a dark edge of 0.6 on either side. The line returns to (70, 78) because Line does not join its
  // ends.
  c.Stroke(Path::Line({{70, 78}, {100, 60}, {134, 78}, {106, 80}, {70, 78}}), 3.2f, frame.Shade(-0.5f));
  c.Stroke(Path::Line({{70, 78}, {100, 60}, {134, 78}, {106, 80}, {70, 78}}), 2.0f, frame);
  Part(c, Path::Circle(106, 80, 4), Color::Hex(0x9aa3b0), 1.0f);
  c.Stroke(Path::Line({{106, 80}, {112, 88}}), 2.0f, tire);
  // Tail fin.
  Path tail = Path::Smooth({{50, 44}, {26, 20}, {14, 24}, {24, 46}, {14, 70}, {26, 72}, {50, 52}}, 0.8f);
  Part(c, tail, fin);
  Mask tm = c.MaskOf(tail);
  // The rays fan out from one point at the tail's root. Those above y = 48 bend upwards by 4 at
  // the end and the others downwards by 4.
  for (float y : {30.0f, 40.0f, 56.0f, 64.0f}) c.Stroke(Path::SmoothLine({{46, 48}, {30, y}, {18, y + (y < 48 ? -4 : 4)}}), 0.9f, fin.Shade(-0.45f), 0.7f, &tm);
  // Fish body.
  Path body = Path::Smooth({{184, 46}, {168, 26}, {130, 18}, {88, 24}, {52, 40}, {50, 52}, {84, 68}, {130, 72}, {168, 64}});
  Part(c, body, orange);
  Mask bm = c.MaskOf(body);
  // The pale belly shape extends below the fish and is cut to the body's edge by the mask.
  c.Fill(Path::Smooth({{180, 52}, {140, 58}, {90, 60}, {60, 52}, {70, 70}, {130, 80}, {176, 66}}), Color::Hex(0xffd79a), 0.9f, &bm);
  // Scales.
  for (int row = 0; row < 3; ++row) {
    for (int i = 0; i < 5; ++i) {
      // The middle row is shifted by 8, half the spacing of 16, so the scales interlock.
      float x = 80 + i * 16 + (row % 2) * 8, y = 32 + row * 11;
      // An inner radius of 0 makes this a closed wedge, so the stroke also follows the two
      // straight sides back to (x, y).
      c.Stroke(Path::Arc(x, y, 7, 0, -1.2f, 1.2f), 0.9f, orange.Shade(-0.35f), 0.5f, &bm);
    }
  }
  Rims(c, body, 1.0f, 0.9f, 5.0f);
  // Dorsal and side fins.
  Part(c, Path::Smooth({{96, 24}, {110, 8}, {134, 10}, {140, 22}}, 0.7f), fin);
  Part(c, Path::Smooth({{120, 50}, {104, 58}, {100, 66}, {118, 62}}, 0.7f), fin);
  // Goggles, eye and a grin.
  Part(c, Path::Circle(160, 38, 10), Color::Hex(0x6e4b2a), 1.2f);
  // Circles of radius 10, 7.5 and 4 build up the goggle rim, the eye and the pupil. The pupil is 2
  // units to the right so the fish looks forward.
  Part(c, Path::Circle(160, 38, 7.5f), kWhite, 1.0f);
  c.Fill(Path::Circle(162, 38, 4), kInk);
  c.Fill(Path::Circle(163.5f, 36.5f, 1.4f), kWhite);
  c.Stroke(Path::SmoothLine({{150, 34}, {120, 30}, {104, 34}}), 2.0f, Color::Hex(0x6e4b2a));
  c.Stroke(Path::SmoothLine({{168, 54}, {176, 56}, {182, 52}}), 1.6f, orange.Shade(-0.6f));
}

// One pair of legs is drawn before the hull and one after it, which gives the craft depth. The
// engine flame is kept for the overlay pass.
void Lander(Canvas& c, Rng&, bool overlay) {
  Color gold = Color::Hex(0xe2b43f), silver = Color::Hex(0xc9cfd9), dark = Color::Hex(0x4a4f5c);
  if (overlay) {
    Path flame = Path::Smooth({{40, 50}, {24, 44}, {8, 52}, {24, 60}});
    c.Fill(flame, Paint::Linear({40, 52}, {8, 52}, {{0, Color::Hex(0xd9f2ff)}, {0.5f, Color::Hex(0x6cc3ff)}, {1, Color::Hex(0x3b7dff).WithAlpha(0)}})
                      .WithBlend(Paint::Blend::Add));
    GlowDot(c, {38, 52}, 16, Color::Hex(0x6cc3ff), 0.5f);
    return;
  }
  // Legs behind.
  c.Stroke(Path::Line({{80, 66}, {60, 90}, {50, 92}}), 3.0f, dark);
  c.Stroke(Path::Line({{140, 66}, {160, 90}, {170, 92}}), 3.0f, dark);
  // Ascent stage: faceted silver cabin.
  Path cabin = Path::Polygon({{88, 40}, {92, 20}, {118, 12}, {144, 20}, {150, 40}});
  Part(c, cabin, silver);
  Glass(c, Path::Polygon({{122, 20}, {138, 24}, {140, 36}, {124, 34}}), Color::Hex(0x2a3f66));
  Part(c, Path::Rect(100, 22, 12, 10), Color::Hex(0x9aa3b5), 1.0f);
  // Dish antenna.
  c.Stroke(Path::Line({{104, 14}, {96, 8}}), 1.6f, dark);
  Part(c, Path::Smooth({{88, 9}, {96, 4}, {106, 7}, {98, 11}}), kWhite, 1.0f);
  // Descent stage: gold foil, crinkled.
  Path stage = Path::Polygon({{70, 40}, {168, 40}, {176, 52}, {168, 68}, {70, 68}, {62, 52}});
  // Painted after the cabin, whose lower edge meets the top of the stage at y = 40.
  Part(c, stage, gold);
  Mask sm = c.MaskOf(stage);
  // Nine zigzag creases, 11 units apart from x = 72 to 160, imitate crumpled foil. The mask trims
  // those near the sloping ends.
  for (int i = 0; i < 9; ++i) {
    float x = 72 + i * 11.0f;
    c.Stroke(Path::Line({{x, 40}, {x + 5, 52}, {x - 2, 68}}), 0.8f, gold.Shade(-0.4f), 0.6f, &sm);
  }
  // The dark band is wider than the stage on purpose, as the mask cuts it to the slanted sides.
  c.Fill(Path::Rect(60, 48, 120, 4), Color::Hex(0x2d2a35), 0.6f, &sm);
  Rims(c, stage, 1.0f, 0.9f, 4.0f);
  // Thruster bell at the back.
  Part(c, Path::Polygon({{62, 46}, {40, 42}, {40, 62}, {62, 58}}), dark, 1.2f);
  // Legs in front with pads.
  c.Stroke(Path::Line({{96, 66}, {84, 92}}), 3.4f, silver.Shade(-0.3f));
  c.Stroke(Path::Line({{124, 66}, {138, 92}}), 3.4f, silver.Shade(-0.3f));
  // The feet follow the front legs so that they cover the line ends at y = 92.
  Part(c, Path::RoundRect(74, 90, 20, 5, 2), dark, 1.0f);
  Part(c, Path::RoundRect(130, 90, 20, 5, 2), dark, 1.0f);
  // Side thruster quads.
  Part(c, Path::RoundRect(160, 30, 10, 8, 2), Color::Hex(0x9aa3b5), 1.0f);
}

void Sub(Canvas& c, Rng&, bool overlay) {
  Color yellow = Color::Hex(0xf7cf3d), dark = Color::Hex(0x4a4f5c);
  if (overlay) {
    Propeller(c, 12, 54, 4, 22, Color::Hex(0x3a3540));
    return;
  }
  // The periscope is drawn before the tower, which hides its foot.
  Part(c, Path::Rect(118, 8, 3, 18), dark, 1.0f);
  Part(c, Path::Rect(118, 6, 12, 4), dark, 1.0f);
  // Conning tower.
  Path tower = Path::Smooth({{96, 36}, {100, 20}, {136, 18}, {142, 36}}, 0.5f);
  // The tower comes before the hull, which then covers its lower edge.
  Part(c, tower, yellow);
  Part(c, Path::Circle(124, 28, 4), Color::Hex(0x3c74b4), 1.0f);
  // Hull.
  Path hull = Path::Smooth({{186, 54}, {176, 36}, {140, 30}, {70, 32}, {30, 42}, {18, 54}, {30, 66}, {70, 74}, {140, 76}, {176, 70}});
  Part(c, hull, yellow);
  Mask hm = c.MaskOf(hull);
  // Seam lines run from y = 20 to 90, well beyond the hull, and the mask ends them at its outline.
  // The rivet rows sit 4 units inside the two seams.
  c.Stroke(Path::Line({{60, 20}, {60, 90}}), 1.0f, yellow.Shade(-0.5f), 0.7f, &hm);
  c.Stroke(Path::Line({{160, 20}, {160, 90}}), 1.0f, yellow.Shade(-0.5f), 0.7f, &hm);
  Rivets(c, {64, 36}, {64, 72}, 7, yellow.Shade(-0.4f));
  Rivets(c, {156, 34}, {156, 74}, 7, yellow.Shade(-0.4f));
  for (float x : {84.0f, 110.0f, 136.0f}) {
    // A rim of radius 9 with glass of radius 6.5 on top leaves a frame 2.5 units wide.
    Part(c, Path::Circle(x, 52, 9), Color::Hex(0xc98f2a), 1.2f);
    Glass(c, Path::Circle(x, 52, 6.5f), Color::Hex(0x2f7fb0));
  }
  // Stubby wings and rudder.
  Part(c, Path::Smooth({{96, 66}, {124, 66}, {132, 78}, {104, 80}}, 0.6f), Color::Hex(0xe66b33));
  Part(c, Path::Polygon({{30, 44}, {18, 30}, {30, 30}, {42, 44}}), Color::Hex(0xe66b33), 1.2f);
  Part(c, Path::Polygon({{30, 64}, {18, 78}, {30, 78}, {42, 64}}), Color::Hex(0xe66b33), 1.2f);
  Part(c, Path::Polygon({{22, 50}, {16, 48}, {16, 60}, {22, 58}}), dark, 1.0f);
  // Headlamp.
  Part(c, Path::Circle(180, 50, 3.5f), Color::Hex(0xfff2b0), 1.0f);
}

// The disc is built from a side band and a flat ellipse on top of it. The rotor and the glow
// around the lamp wait for the overlay pass.
void Roomba(Canvas& c, Rng&, bool overlay) {
  Color shell = Color::Hex(0x3b3f4c), rim = Color::Hex(0x9aa3b5), glow = Color::Hex(0x52e0ff);
  if (overlay) {
    // A rotor on a little mast, spinning flat.
    c.Fill(Path::Ellipse(100, 22, 70, 6), Paint::Radial({100, 22}, 70, Color::Hex(0x2e2a36).WithAlpha(0.1f), Color::Hex(0x2e2a36).WithAlpha(0.35f)).WithAspect(0.1f));
    c.Fill(Path::Smooth({{40, 22}, {100, 19}, {160, 23}, {100, 25}}), Color::Hex(0x2e2a36), 0.5f);
    // Centred on the small lamp that the body pass draws at (140, 52).
    GlowDot(c, {140, 52}, 8, glow, 0.9f);
    return;
  }
  // The mast reaches down to y = 44, below the upper edge of the disc at y = 36, so the disc hides
  // its foot.
  c.Stroke(Path::Line({{100, 22}, {100, 44}}), 3.0f, Color::Hex(0x2e2a36));
  // Wings.
  Part(c, Path::Smooth({{36, 54}, {8, 46}, {4, 52}, {30, 64}}, 0.7f), kWhite);
  Part(c, Path::Smooth({{164, 54}, {192, 46}, {196, 52}, {170, 64}}, 0.7f), kWhite);
  // Side band of the disc.
  Part(c, Path::RoundRect(30, 50, 140, 22, 11), rim);
  // Uses the same rounded rectangle as the side band, so the dark groove, which is drawn wider,
  // stops at the band's edge.
  Mask sideMask = c.MaskOf(Path::RoundRect(30, 50, 140, 22, 11));
  c.Fill(Path::Rect(28, 62, 146, 3), Color::Hex(0x2e2a36), 0.7f, &sideMask);
  // Top of the disc.
  Path top = Path::Ellipse(100, 52, 70, 16);
  // The top ellipse follows the band and covers its upper half, making the two shapes read as one
  // thick disc.
  Part(c, top, shell);
  c.Fill(Path::Ellipse(100, 49, 54, 10), Paint::Radial({90, 46}, 50, Color::Hex(0x5a6070), Color::Hex(0x3b3f4c)));
  Part(c, Path::Ellipse(100, 50, 14, 5), Color::Hex(0x2a2d37), 1.0f);
  c.Stroke(Path::Ellipse(100, 50, 11, 3.5f), 1.4f, glow);
  Part(c, Path::Ellipse(140, 52, 5, 2.5f), glow, 0.8f);
  // Bumper.
  Part(c, Path::RoundRect(160, 56, 14, 12, 5), Color::Hex(0x2e2a36), 1.0f);
  // Googly eyes for character.
  for (float x : {118.0f, 128.0f}) {
    Part(c, Path::Circle(x, 60, 4.5f), kWhite, 1.0f);
    // Pupils sit 1.2 to the right and 0.5 below the centre, so both eyes look the same way.
    c.Fill(Path::Circle(x + 1.2f, 60.5f, 2.2f), kInk);
  }
}

// Far wing, fuselage and near wing are painted in that order, with the far parts in the darker
// grey. The exhaust flame is added in the overlay pass.
void Intercepter(Canvas& c, Rng&, bool overlay) {
  Color grey = Color::Hex(0x8b98ac), dark = Color::Hex(0x5a667a), light = Color::Hex(0xc2cbd8);
  if (overlay) {
    Path flame = Path::Smooth({{30, 48}, {14, 46}, {0, 52}, {14, 58}, {30, 56}});
    c.Fill(flame, Paint::Linear({30, 52}, {0, 52}, {{0, Color::Hex(0xfff1c9)}, {0.45f, Color::Hex(0xff9a3a)}, {1, Color::Hex(0xff5a20).WithAlpha(0)}})
                      .WithBlend(Paint::Blend::Add));
    GlowDot(c, {28, 52}, 14, Color::Hex(0xffa040), 0.6f);
    return;
  }
  // Far wing and stabiliser.
  Part(c, Path::Polygon({{110, 50}, {70, 30}, {58, 30}, {70, 50}}), dark);
  Part(c, Path::Polygon({{50, 48}, {34, 36}, {26, 36}, {32, 48}}), dark);
  // Fin.
  Part(c, Path::Polygon({{40, 44}, {26, 12}, {38, 12}, {70, 44}}), grey);
  c.Fill(Path::Polygon({{30, 16}, {38, 16}, {44, 24}, {33, 24}}), Color::Hex(0xd8403a));
  // Fuselage: long and sharp.
  Path body = Path::Smooth({{196, 52}, {170, 46}, {140, 40}, {100, 40}, {60, 44}, {30, 46}, {28, 58}, {60, 60},
                            {100, 62}, {140, 60}, {172, 56}}, 0.7f);
  Part(c, body, grey);
  Mask bm = c.MaskOf(body);
  // Camouflage blotches.
  c.Fill(Path::Smooth({{70, 42}, {90, 40}, {100, 48}, {80, 50}}), dark, 0.7f, &bm);
  c.Fill(Path::Smooth({{120, 44}, {140, 42}, {150, 50}, {128, 52}}), dark, 0.7f, &bm);
  // The light underside comes after the camouflage, and the dark nose after both, so each later
  // fill wins where they meet. The mask keeps them within the fuselage.
  c.Fill(Path::Rect(20, 56, 180, 10), light, 0.8f, &bm);
  c.Fill(Path::Rect(170, 30, 40, 40), Color::Hex(0x3a4150), 1, &bm);
  Rims(c, body, 1.0f, 0.8f, 4.0f);
  c.Stroke(Path::Line({{96, 42}, {96, 60}}), 0.8f, grey.Shade(-0.5f), 0.7f, &bm);
  // Intake.
  Part(c, Path::Polygon({{132, 50}, {112, 50}, {108, 58}, {130, 58}}), Color::Hex(0x3a4150), 1.0f);
  // Canopy, gold tinted.
  Glass(c, Path::Smooth({{130, 41}, {142, 32}, {160, 33}, {170, 43}}, 0.6f), Color::Hex(0xb8892f));
  // Near wing and stabiliser.
  Part(c, Path::Polygon({{120, 54}, {64, 78}, {50, 78}, {74, 54}}), grey);
  c.Stroke(Path::Line({{68, 74}, {108, 56}}), 0.8f, grey.Shade(-0.5f), 0.8f);
  Part(c, Path::Polygon({{54, 54}, {34, 68}, {26, 68}, {34, 54}}), grey);
  // Missile under the wing.
  Part(c, Path::RoundRect(76, 74, 34, 5, 2.5f), kWhite, 1.0f);
  c.Fill(Path::Polygon({{110, 74}, {116, 76.5f}, {110, 79}}), Color::Hex(0xd8403a));
  // Nozzle.
  Part(c, Path::Polygon({{32, 46}, {22, 47}, {22, 57}, {32, 58}}), Color::Hex(0x3a3540), 1.0f);
  Roundel(c, 72, 56, 0.01f, {kWhite});
}

// The name becomes part of the sprite's path, so changing it changes the registered path as well
// as the thumbnail's.
struct Skin {
  const char* name;
  PlaneFn draw;
};

// The list is built on the first call and reused afterwards. A new plane needs an entry here to be
// registered by RegisterPlanes.
const std::vector<Skin>& Skins() {
  static const std::vector<Skin> skins = {
      {"Airplane", Airplane}, {"Hornet", Hornet}, {"Viking", Viking},
      {"Space", Space},       {"Feeshcycle", Feeshcycle}, {"Lander", Lander},
      {"Sub", Sub},           {"Roomba", Roomba}, {"Intercepter", Intercepter},
  };
  return skins;
}

// Runs a plane function twice around the outline step. The order matters: Finish has to see the
// body alone, or propellers and flames would be outlined too.
void DrawPlane(Canvas& c, const PlaneFn& fn, Rng& rng) {
  // Maps the 200 by 100 design box onto the canvas: 400 by 200 gives a factor of 2 on both axes.
  c.transform = Affine::Scaling(c.width() / 200.0f, c.height() / 100.0f);
  fn(c, rng, false);
  Affine design = c.transform;
  c.transform = {};
  // The transform is identity here, so the outline width is scaled by hand: 2.4 on a canvas 200
  // wide and 4.8 on one 400 wide. This keeps its proportion to the plane.
  Finish(c, kInk, 2.4f * c.width() / 200.0f);
  // The overlay uses design coordinates as well, so the saved scale has to return before the
  // second pass.
  c.transform = design;
  fn(c, rng, true);
  c.transform = {};
}

}  // namespace

// Registers two sprites per skin, the plane itself and a tilted thumbnail with a shadow.
void RegisterPlanes(Producers& p) {
  for (const Skin& s : Skins()) {
    // A local copy that both lambdas capture by value, so they do not refer to the loop's
    // variable.
    PlaneFn fn = s.draw;
    p.Sprite(std::string("PlayerSprites/") + s.name, [fn](Canvas& c, SpriteJob& job) { DrawPlane(c, fn, job.rng); });
    p.Sprite(std::string("PlayerSprites/") + s.name + "Thumbnail", [fn](Canvas& c, SpriteJob& job) {
      // Drawn large and turned a little nose-up, as if climbing out of the hangar.
      Canvas big(400, 200);
      // The plane is finished on its own canvas, outline included, and the result is then tilted
      // and scaled as one picture.
      DrawPlane(big, fn, job.rng);
      // Dividing by 420 rather than the drawing's 400 leaves a little room: on a canvas 210 wide
      // the scale is 0.5 and the untilted drawing takes 200.
      float scale = c.width() / 420.0f * 1.0f;
      // Reading right to left: the drawing's centre (200, 100) moves to the origin, is scaled,
      // turned by about 15 degrees, and placed slightly below the canvas centre. The negative
      // angle lifts the nose because y points down.
      Affine m = Affine::Translate(c.width() * 0.5f, c.height() * 0.54f) * Affine::Rotation(-0.26f) *
                 Affine::Scaling(scale, scale) * Affine::Translate(-200, -100);
      Canvas shadow(c.width(), c.height());
      // The extra shift stands to the left of m, so it applies after the tilt and moves the shadow
      // straight down by 16 percent of the canvas height.
      shadow.DrawTransformed(big, Affine::Translate(0, c.height() * 0.16f) * m, 1.0f);
      // Takes just the alpha of the moved plane, so the shadow has its silhouette but none of its
      // colours.
      Mask sh = shadow.Alpha().Blurred(4, c.width(), c.height());
      c.FillMask(sh, kInk, 0.22f);
      // The plane goes on last, so it covers the part of the shadow that lies beneath it.
      c.DrawTransformed(big, m);
    });
  }
}
