#pragma once

class Camera;

// The run's camera, which shakes and hears.
Camera* BuildRunCamera();
// Edges just outside the screen, tagged Bounds: a bullet that reaches one ends there.
void BuildBounds();
