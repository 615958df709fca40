/*
 * Handles a player's time on loan: Complete places it and starts a timed routine, LateUpdate keeps
 * it on a followed target, and ComeHome resets it for the next request. A loan ends through the
 * timer or, earlier, through the loss of the target.
 */
#include "audio/SoundPlayer.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

void SoundPlayer::Complete(float a, Transform* positi, bool follow) {
  if (positi && follow) {
    following_ = positi;
    isFollowing_ = true;
    transform()->SetPosition(positi->position());
  } else if (positi) {
    transform()->SetPosition(positi->position());
  }
  StartRoutine(goBack(a));
}

Routine SoundPlayer::goBack(float a) {
  co_await Wait(a);
  ComeHome();
}

void SoundPlayer::LateUpdate() {
  if (!isFollowing_) return;
  Transform* target = following_.get();
  if (!target || !target->gameObject()->activeInHierarchy() || target->gameObject()->destroying()) {
    // What it followed is gone: the sound goes with it and the player is free again.
    StopAllRoutines();
    if (sound) sound->Stop();
    ComeHome();
    return;
  }
  transform()->SetPosition(target->position());
}

void SoundPlayer::ComeHome() {
  isPlaying = false;
  isFollowing_ = false;
  following_.reset();
  if (sound) {
    sound->clip = nullptr;
    sound->volume = 1.0f;
  }
  // Reparenting comes first, so that the zero local position below is measured from home.
  if (parent) transform()->SetParent(parent.get(), true);
  transform()->SetLocalPosition(glm::vec3(0.0f));
}
