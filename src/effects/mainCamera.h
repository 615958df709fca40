#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Keeps the run's camera square to the scene: at depth −10 and unrotated after every frame,
// whatever moved it. Shakes are an offset added at draw time, so they survive this.
class mainCamera : public Component {
 public:
  static inline Ref<mainCamera> instance;

  // Kept for the controls that call it; the camera has no blur.
  void SetBlur(bool on);

  void LateUpdate() override;
};
