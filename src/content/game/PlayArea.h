#pragma once

class Camera;

// The "Bounds" edges sit this far outside the screen on every side: a parachuter, which comes
// in exactly at the right edge, must be narrower than twice this or the edge would end it as
// it appears.
inline constexpr float kBoundsClearance = 1.0f;

// The run's camera, which shakes and hears.
Camera* BuildRunCamera();
// Edges just outside the screen, tagged Bounds: a bullet or a parachuter that reaches one
// ends there. Beyond the left one, an edge tagged RealBounds ends the powerups, which drift
// on past the first.
void BuildBounds();
