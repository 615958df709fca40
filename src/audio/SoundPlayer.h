#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class AudioSource;
class Transform;

// One entry of the audio manager's pool: an audio source on its own object, lent to one
// sound at a time and given back when the clip has had time to finish.
class SoundPlayer : public Component {
 public:
  bool isPlaying = false;
  Ref<AudioSource> sound;
  Ref<Transform> parent;  // home

  // Places the lent player and schedules its return after `a` seconds of game time.
  // With `follow`, the player moves with `positi` until then.
  void Complete(float a, Transform* positi, bool follow);
  Routine goBack(float a);

  void LateUpdate() override;

 private:
  void ComeHome();
  // The object a lent player moves with. The player stays under its home and copies the
  // position each frame, so the object going away cannot take the player with it.
  Ref<Transform> following_;
  bool isFollowing_ = false;
};
