#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class LineRenderer;

// A line stretched between two objects, redrawn each frame (a tow rope, a tether).
class DrawTwoPoints : public Component {
 public:
  Ref<LineRenderer> line;
  Ref<GameObject> a;
  Ref<GameObject> b;

  void Update() override;
};
