#pragma once

#include <string>
#include <vector>

#include "shared/Sound.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class SoundPlayer;
class Transform;

// Plays every sound effect of a scene on a fixed pool of players, lending the first idle
// one to each request. A request with every player busy is dropped.
class AudioManager : public Component {
 public:
  static inline Ref<AudioManager> instance;

  std::vector<Ref<SoundPlayer>> list;
  Sound tempSound;  // scratch record for sounds received by name

  // Plays at `parent`'s position at this moment (not attached), or at home with none.
  void PlaySound(const Sound& sound, Transform* parent = nullptr);
  void _PlaySound(const Sound& sound, float spatialBlend, Transform* position, float minDistance, float maxDistance,
                  bool parent);
  void PlaySoundNotRandomized(const Sound& sound, int whichSound);
  // A clip named by another player: only plain names under "Sounds/" are loaded.
  void PlayNetworkedSound(const std::string& audioClip, float volume, float spatialBlend, Transform* at,
                          float minDistance, float maxDistance, bool parent);

  void Awake() override;

 private:
  SoundPlayer* FirstIdle() const;
};
