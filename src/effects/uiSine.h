#pragma once

#include "platform/engine/Component.h"

// A wobble of rotation and size for pickups and menu entries. It runs while `start` is set
// (its owner decides when); at rest the object stands upright at its start size. The phase
// comes from the clock, so switching it on again resumes where the clock is, not from the top.
class uiSine : public Component {
 public:
  float rotationItensity = 0.0f;  // degrees
  float rotationFrequency = 0.0f;
  float scaleIntensity = 0.0f;
  float scaleFrequency = 0.0f;
  float startrot = 0.0f;
  float startscale = 0.0f;
  float rot = 0.0f;
  float scale = 0.0f;
  bool randomized = true;
  float random = 0.0f;  // phase, so that neighbours do not wobble in step
  bool start = false;

  void Awake() override;
  void Update() override;
};
