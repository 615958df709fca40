#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/AnimatedVisual.h"
#include "platform/render/Drawable.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteMaskInteraction.h"

// Draws a sprite at the object's world position, rotation and scale, placed by the sprite's
// pivot and sized by its pixels per unit. Nothing is drawn without a sprite.
class SpriteRenderer : public Component, public Drawable, public AnimatedVisual {
 public:
  std::shared_ptr<Sprite> sprite;
  glm::vec4 color{1.0f};
  int orderInLayer = 0;  // the sorting order: higher draws later, on top
  bool flipX = false;
  bool flipY = false;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  void OnEnable() override { RegisterDrawable(); }
  void OnDisable() override { UnregisterDrawable(); }

  int sortingOrder() const override { return orderInLayer; }
  // Works out the corners once for the cull and the Draw that follows.
  bool PrepareDraw(const View& view) override;
  void Draw(Graphics& graphics, const View& view) override;

  // The four corners on the screen, counter-clockwise from the bottom left; false without a sprite.
  bool ScreenCorners(const View& view, glm::vec2 corners[4]) const;

  glm::vec4 visualColor() const override { return color; }
  void SetVisualColor(glm::vec4 c) override { color = c; }
  void SetVisualSprite(std::shared_ptr<Sprite> s) override { sprite = std::move(s); }

 private:
  bool Shows() const { return sprite && color.a > 0.0f; }

  glm::vec2 preparedCorners_[4];
  bool prepared_ = false;  // PrepareDraw left the corners for the next Draw
};
