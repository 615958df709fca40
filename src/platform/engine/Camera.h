#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// An orthographic camera looking along its forward axis. The logical screen maps onto a
// view 2 × orthographicSize world units high. Shake is an offset applied only when
// drawing, so code that places the camera each frame does not cancel it.
class Camera : public Component {
 public:
  float orthographicSize = 5.4f;
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool clearBackground = true;
  int depth = 0;  // cameras draw in rising depth order

  glm::vec3 shakePosition{0.0f};
  glm::vec3 shakeRotation{0.0f};  // degrees

  // The enabled camera on an active object tagged "MainCamera", else any enabled camera.
  static Camera* main();
  // Every enabled camera, in the order they were enabled; test isActiveAndEnabled before use.
  static const std::vector<Camera*>& allCameras();

  float pixelsPerUnit() const;
  // Screen pixels (origin bottom left) to the world point at `screen.z` in front of the camera.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  Ray ScreenPointToRay(glm::vec3 screen) const;

  // The view used for drawing: the camera's pose with the shake offset on top.
  glm::vec3 drawPosition() const;
  glm::quat drawRotation() const;

  void OnEnable() override;
  void OnDisable() override;
};
