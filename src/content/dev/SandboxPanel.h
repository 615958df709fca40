#pragma once

class AudioSource;
class CameraShaker;

// The sandbox's widget panel: one of every control on a screen-overlay canvas down the right
// side of the screen, each wired to something a person can see or hear. `speaker` plays the
// clicks (the slider sets its volume); `shaker` shakes the camera (the button once, the
// toggle for as long as it is on).
namespace SandboxPanel {

constexpr float kWidth = 500.0f;
constexpr float kMargin = 20.0f;

void Build(AudioSource* speaker, CameraShaker* shaker);

}  // namespace SandboxPanel
