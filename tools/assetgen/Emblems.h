#pragma once

#include "Canvas.h"

// The pictograms shared by the pickups and the UI icons, drawn in a 100 × 100 design box.
namespace emblem {

void Cross(Canvas& c);
void Shield(Canvas& c);
void Bolt(Canvas& c);
void CoinFace(Canvas& c, float cx, float cy, float r, float squash = 1.0f);
void Radar(Canvas& c);
void Pistol(Canvas& c);
void Minigun(Canvas& c);
void Cannon(Canvas& c);
void Lock(Canvas& c);
void Check(Canvas& c);

}  // namespace emblem
