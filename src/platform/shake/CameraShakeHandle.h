#pragma once

#include <memory>
#include <vector>

class CameraShakeInstance;

// Names the shakes one request started (one per shaker for a shake-all). It owns nothing:
// the shakers drop a shake once it has faded out, and the handle then reads as done.
class CameraShakeHandle {
 public:
  CameraShakeHandle() = default;

  // Fades every shake of the handle from where it is to rest over `seconds`.
  void StartFadeOut(float seconds) const;
  // Whether any of its shakes still runs.
  bool isRunning() const;
  explicit operator bool() const { return isRunning(); }

 private:
  friend class CameraShaker;
  void Add(const std::shared_ptr<CameraShakeInstance>& shake) { shakes_.push_back(shake); }

  std::vector<std::weak_ptr<CameraShakeInstance>> shakes_;
};
