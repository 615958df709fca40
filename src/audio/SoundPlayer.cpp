#include "audio/SoundPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
// The same rounding allowance as timed waits (60 × 1/60 s is one second).
constexpr double kClockSlack = 1e-7;
}  // namespace

void SoundPlayer::Complete(float a, Transform* positi, bool follow) {
  if (positi && follow) {
    following_ = positi;
    isFollowing_ = true;
    transform()->SetPosition(positi->position());
  } else if (positi) {
    transform()->SetPosition(positi->position());
  }
  lent_ = true;
  returnAt_ = Time::timeAsDouble() + static_cast<double>(a > 0.0f ? a : 0.0f);
  lentFrame_ = Time::frameCount();
}

void SoundPlayer::LateUpdate() {
  if (!lent_) return;
  if (Time::frameCount() > lentFrame_ && Time::timeAsDouble() + kClockSlack >= returnAt_) {
    ComeHome();
    return;
  }
  if (!isFollowing_) return;
  Transform* target = following_.get();
  if (!target || !target->gameObject()->activeInHierarchy() || target->gameObject()->destroying()) {
    // What it followed is gone: the sound goes with it and the player is free again.
    if (sound) sound->Stop();
    ComeHome();
    return;
  }
  transform()->SetPosition(target->position());
}

void SoundPlayer::ComeHome() {
  lent_ = false;
  isPlaying = false;
  isFollowing_ = false;
  following_.reset();
  if (sound) {
    sound->clip = nullptr;
    sound->volume = 1.0f;
  }
  if (parent) transform()->SetParent(parent.get(), true);
  transform()->SetLocalPosition(glm::vec3(0.0f));
}
