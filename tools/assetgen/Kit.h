#pragma once

#include <vector>

#include "Canvas.h"
#include "Rng.h"

// Drawing helpers shared by the painters: the house style in code. Every solid part is a flat
// colour with a soft top-lit gradient, a gloss rim along its upper edge, a shade rim along its
// lower edge and a thin line in a darker tint of its own colour; finished sprites get a dark
// silhouette outline.
namespace kit {

struct Box {
  float x0, y0, x1, y1;
  float w() const { return x1 - x0; }
  float h() const { return y1 - y0; }
  Vec2 centre() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
};
Box BoundsOf(const Path& p);

// Colours that recur across worlds.
inline const Color kInk = Color::Hex(0x1e1a2e);
inline const Color kWhite = Color::Hex(0xfdfbf5);

// A shaded solid part. `line` is the linework width in design units (0 for none).
void Part(Canvas& c, const Path& p, Color base, float line = 1.6f, float gloss = 1.0f);
// A line around the outside of a shape only (no inner seams where its pieces overlap).
void OuterLine(Canvas& c, const Path& p, float width, Color color);
// Flat fill with only linework, for decals painted on a part.
void Decal(Canvas& c, const Path& p, Color base, const Mask* clip = nullptr, float opacity = 1.0f);
// A highlight crescent along the top edge of a shape and a shade along its bottom edge.
void Rims(Canvas& c, const Path& p, float gloss, float shade, float depth);
// A glass canopy or porthole: deep tint, bright sky reflection and a sharp glint.
void Glass(Canvas& c, const Path& p, Color tint = Color::Hex(0x3d6fa8));
// A spinning propeller seen from the side: a faint disc with two blurred blades.
void Propeller(Canvas& c, float cx, float cy, float rx, float ry, Color blade = Color::Hex(0x3a3540));
// A round insignia of concentric rings (outer first).
void Roundel(Canvas& c, float cx, float cy, float r, const std::vector<Color>& rings);
// Little rivet dots along a line.
void Rivets(Canvas& c, Vec2 from, Vec2 to, int count, Color color, float radius = 0.9f);
// Closes a sprite: silhouette outline and an optional soft contact shadow below.
void Finish(Canvas& c, Color outline = kInk, float width = 2.6f);
// A soft circular glow (additive).
void GlowDot(Canvas& c, Vec2 centre, float radius, Color color, float strength = 1.0f);
// Sets the transform so that a design box of dw × dh fills the canvas (uniform scale, centred).
void Fit(Canvas& c, float dw, float dh, float margin = 0);
// A cartoon cloud: overlapping puffs in a row, shaded. Returns its path.
Path CloudShape(Rng& rng, float x, float y, float w, float h, int puffs);
// Smooth noise in [0, 1] (value noise, tileable in x over `period` when period > 0).
float Noise(float x, float y, uint32_t seed, float period = 0);
float Fbm(float x, float y, uint32_t seed, int octaves, float period = 0);

}  // namespace kit
