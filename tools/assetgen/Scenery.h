#pragma once

#include "Canvas.h"
#include "Rng.h"

// The background layers of the four worlds, painted in a 1920 × 1080 design box that tiles
// horizontally. The world cards of the menu reuse them at a smaller scale.
namespace scenery {

enum class Layer { Sky, Far, Near };
// world: 0 Overworld, 1 Atlantis, 2 Overearth, 3 Russia.
void Paint(Canvas& c, int world, Layer layer, Rng& rng);

}  // namespace scenery
