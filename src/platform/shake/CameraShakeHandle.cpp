#include "platform/shake/CameraShakeHandle.h"

#include "platform/shake/CameraShakeInstance.h"

void CameraShakeHandle::StartFadeOut(float seconds) const {
  for (const auto& weak : shakes_) {
    if (auto shake = weak.lock()) shake->StartFadeOut(seconds);
  }
}

bool CameraShakeHandle::isRunning() const {
  for (const auto& weak : shakes_) {
    auto shake = weak.lock();
    if (shake && !shake->stopped()) return true;
  }
  return false;
}
