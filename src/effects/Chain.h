#pragma once

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class Text;
class Transform;

// Hangs an object at a fixed offset from another one (a price tag on a chain under a shop
// item); the handle and the chain's end can be shown or hidden together.
class Chain : public Component {
 public:
  Ref<Transform> parent;
  glm::vec3 offset{0.0f};
  Ref<Text> priceTagText;
  Ref<GameObject> coin;
  glm::vec2 screenBounds{0.0f};
  Ref<Transform> handle;
  Ref<Transform> end;
  Ref<Transform> ia;

  void Disable(bool witch);

  void Awake() override;
  void Update() override;
};
