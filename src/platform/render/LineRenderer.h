#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/Drawable.h"

// A strip through its points, `width` world units wide, coloured from the start colour to the
// end colour along its length. Points are in world space, or in the object's local space
// when useWorldSpace is false. Points are kept for the component's life: set the count once
// and write the points in place each frame.
class LineRenderer : public Component, public Drawable {
 public:
  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f};
  int orderInLayer = 0;

  int positionCount() const { return static_cast<int>(points_.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, glm::vec3 point);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(const std::vector<glm::vec3>& points);
  void SetWidth(float width) { startWidth = endWidth = width; }
  void SetColor(glm::vec4 color) { startColor = endColor = color; }

  void OnEnable() override { RegisterDrawable(); }
  void OnDisable() override { UnregisterDrawable(); }
  int sortingOrder() const override { return orderInLayer; }
  void Draw(Graphics& graphics, const View& view) override;

 private:
  std::vector<glm::vec3> points_;
  std::vector<glm::vec2> screen_;  // reused each draw
};
