#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class SpriteRenderer;
struct Sprite;

// A cloud that scrolls left with the game speed and comes back beyond the right edge with
// a new size, sprite, angle and height.
class CloudParticle : public Component {
 public:
  float speed = 1.0f;
  float width = 3.0f;
  float startOffset = 1.0f;
  glm::vec2 screenBounds{0.0f};
  glm::vec3 size{1.0f};
  float max = 1.2f;
  float min = 0.8f;
  std::vector<std::shared_ptr<Sprite>> randSprites;
  Ref<SpriteRenderer> rend;
  bool randomness = true;

  void Reset();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
};
