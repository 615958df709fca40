#pragma once

#include <memory>

#include <glm/glm.hpp>

struct Sprite;

// What an animator's colour and sprite-frame tracks drive on their target object: a sprite
// renderer, or a user-interface image or text. Components that show a picture implement it.
class AnimatedVisual {
 public:
  virtual ~AnimatedVisual() = default;
  virtual glm::vec4 visualColor() const = 0;
  virtual void SetVisualColor(glm::vec4 color) = 0;
  virtual void SetVisualSprite(std::shared_ptr<Sprite> sprite) = 0;
};
