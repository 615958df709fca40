#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/shake/CameraShakeHandle.h"
#include "platform/shake/CameraShakeInstance.h"
#include "platform/shake/CameraShakePreset.h"

// Shakes the camera on its object. After each frame it sums the offsets of its running
// shakes into the camera's shakePosition and shakeRotation, which only drawing applies, so
// components that place the camera each frame do not cancel the shake. Shakes run on
// scaled time: a paused game freezes them where they are.
class CameraShaker : public Component {
 public:
  // The shaker created last.
  static inline Ref<CameraShaker> instance;

  // Influences for ShakeOnce, which has none of its own.
  glm::vec3 defaultPositionInfluence{0.15f, 0.15f, 0.0f};
  glm::vec3 defaultRotationInfluence{0.0f, 0.0f, 1.0f};

  CameraShakeHandle Shake(const CameraShakePreset& preset);
  // A one-shot with the default influences.
  CameraShakeHandle ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
  // Starts `preset` on every enabled shaker on an active object.
  static CameraShakeHandle ShakeAll(const CameraShakePreset& preset);

  int shakeCount() const { return static_cast<int>(shakes_.size()); }
  glm::vec3 positionOffset() const { return positionOffset_; }
  glm::vec3 rotationOffset() const { return rotationOffset_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::shared_ptr<CameraShakeInstance> Begin(const CameraShakePreset& preset);
  void WriteCamera();

  std::vector<std::shared_ptr<CameraShakeInstance>> shakes_;
  uint32_t started_ = 0;  // picks each shake's place in the noise, without the game's Random
  glm::vec3 positionOffset_{0.0f};
  glm::vec3 rotationOffset_{0.0f};
};
