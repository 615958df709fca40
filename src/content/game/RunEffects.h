#pragma once

class Airplane;
class Camera;

// The run's motion and sky effects: the camera kept square, the equipped skin's picture and
// wingtip trails, a bobbing shield bubble, and wind streaks that quicken with each wave's speed.
void BuildRunEffects(Camera* camera, Airplane* plane);
