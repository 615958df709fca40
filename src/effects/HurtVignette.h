#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Image;

// The red edge that flashes when the airplane is hit. Its strength follows how much health is
// left: a scratch at full health gets a faint edge, and only a nearly spent airplane gets the
// strong one, so the strong edge keeps meaning "danger".
class HurtVignette : public Component {
 public:
  Ref<Image> image;
  float faintAlpha = 0.15f;
  float strongAlpha = 0.6f;
  // Shares of full health: at or above `faintFrom` the edge is faint, at or below `strongFrom`
  // it is strong, and in between it grows evenly.
  float faintFrom = 0.7f;
  float strongFrom = 0.25f;

  float AlphaAt(float healthShare) const;

  void Update() override;
};
