#include "platform/shake/CameraShaker.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/shake/ShakeStrength.h"

namespace {
std::vector<CameraShaker*>& shakers() {
  static std::vector<CameraShaker*> list;
  return list;
}
}  // namespace

void CameraShaker::Awake() { instance = this; }

void CameraShaker::OnEnable() { shakers().push_back(this); }

void CameraShaker::OnDisable() {
  std::erase(shakers(), this);
  positionOffset_ = rotationOffset_ = glm::vec3(0.0f);
  WriteCamera();
}

std::shared_ptr<CameraShakeInstance> CameraShaker::Begin(const CameraShakePreset& preset) {
  // Far-apart stretches of the noise, so two shakes started together do not move as one.
  float seed = static_cast<float>(started_++ % 1000u) * 31.7f + 3.3f;
  // The player's "reduce screen shake" level, as it is now: a shake already running keeps
  // the strength it started with.
  CameraShakePreset scaled = preset;
  scaled.magnitude *= ShakeStrength::Scale();
  shakes_.push_back(std::make_shared<CameraShakeInstance>(scaled, seed, Time::timeAsDouble()));
  return shakes_.back();
}

CameraShakeHandle CameraShaker::Shake(const CameraShakePreset& preset) {
  CameraShakeHandle handle;
  handle.Add(Begin(preset));
  return handle;
}

CameraShakeHandle CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
  CameraShakePreset preset;
  preset.magnitude = magnitude;
  preset.roughness = roughness;
  preset.fadeInTime = fadeInTime;
  preset.fadeOutTime = fadeOutTime;
  preset.positionInfluence = defaultPositionInfluence;
  preset.rotationInfluence = defaultRotationInfluence;
  preset.oneShot = true;
  return Shake(preset);
}

CameraShakeHandle CameraShaker::ShakeAll(const CameraShakePreset& preset) {
  CameraShakeHandle handle;
  for (CameraShaker* s : shakers()) {
    if (s->isActiveAndEnabled()) handle.Add(s->Begin(preset));
  }
  return handle;
}

void CameraShaker::LateUpdate() {
  // Each shake is brought to its age on the clock rather than stepped by the frame time,
  // so one started anywhere in the frame is exactly as old as the clock says.
  const double now = Time::timeAsDouble();
  positionOffset_ = rotationOffset_ = glm::vec3(0.0f);
  for (const auto& shake : shakes_) {
    shake->AdvanceTo(now);
    positionOffset_ += shake->positionOffset();
    rotationOffset_ += shake->rotationOffset();
  }
  std::erase_if(shakes_, [](const auto& shake) { return shake->stopped(); });
  WriteCamera();
}

void CameraShaker::WriteCamera() {
  if (Camera* camera = GetComponent<Camera>()) {
    camera->shakePosition = positionOffset_;
    camera->shakeRotation = rotationOffset_;
  }
}
