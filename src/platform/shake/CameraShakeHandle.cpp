#include "platform/shake/CameraShakeHandle.h"

#include "platform/engine/Time.h"
#include "platform/shake/CameraShakeInstance.h"

void CameraShakeHandle::StartFadeOut(float seconds) const {
  for (const auto& weak : shakes_) {
    auto shake = weak.lock();
    if (!shake) continue;
    // Asked at any moment of a frame: catch up first, so the fade begins from now.
    shake->AdvanceTo(Time::timeAsDouble());
    shake->StartFadeOut(seconds);
  }
}

bool CameraShakeHandle::isRunning() const {
  for (const auto& weak : shakes_) {
    auto shake = weak.lock();
    if (shake && !shake->stopped()) return true;
  }
  return false;
}
