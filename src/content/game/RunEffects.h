#pragma once

class Airplane;
class Camera;

// The run's motion and sky effects: the camera kept square, the airplane's wingtip trails,
// a bobbing shield bubble, and wind streaks that quicken with each wave's speed.
void BuildRunEffects(Camera* camera, Airplane* plane);
