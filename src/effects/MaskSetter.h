#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class SpriteMask;
class imageSkin;

// Shapes a sprite mask like the skin picture an imageSkin applied on its creation, so an
// effect masked by it (a shine, a flash) follows the airplane's outline.
class MaskSetter : public Component {
 public:
  Ref<SpriteMask> mask;
  Ref<imageSkin> skin;

  void Start() override;
};
